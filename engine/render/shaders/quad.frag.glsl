in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform float uAdditive;
// Premultiplied output, so that alpha and additive quads share one blend state (one pipeline).
void main() {
  vec4 c = texture(uTex, vUV) * vColor;
  fragColor = vec4(c.rgb * c.a, c.a * (1.0 - uAdditive));
}
