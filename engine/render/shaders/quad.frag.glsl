in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform float uAdditive;
// Premultiplied output, so that alpha and additive quads share one blend state (one pipeline).
// Built a second time as PLAIN (the colour alone) for the backdrop: a white texture's sample
// would cost llvmpipe as much again for the same result.
void main() {
#ifdef PLAIN
  vec4 c = vColor;
#else
  vec4 c = texture(uTex, vUV) * vColor;
#endif
  fragColor = vec4(c.rgb * c.a, c.a * (1.0 - uAdditive));
}
