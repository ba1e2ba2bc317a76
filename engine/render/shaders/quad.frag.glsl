in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform float uAdditive;
uniform vec2 uFrameToUV;  // SCALE_UP: one over the frame's size
// Premultiplied output, so that alpha and additive quads share one blend state (one pipeline).
// Built a second time as PLAIN (the colour alone) for the backdrop: a white texture's sample
// would cost llvmpipe as much again for the same result. As SCALE_UP: the scene drawn below the
// frame's size, sampled where the frame's pixel lies, so a pixel gets the same colour whichever
// piece of the frame it is drawn with.
void main() {
#ifdef SCALE_UP
  fragColor = texture(uTex, gl_FragCoord.xy * uFrameToUV);
#else
#ifdef PLAIN
  vec4 c = vColor;
#else
  vec4 c = texture(uTex, vUV) * vColor;
  // Nothing to add where the picture is clear (a cloud's corners): llvmpipe skips the blend
  // and the store of a block whose pixels are all discarded.
  if (c.a <= 0.0) discard;
#endif
  fragColor = vec4(c.rgb * c.a, c.a * (1.0 - uAdditive));
#endif
}
