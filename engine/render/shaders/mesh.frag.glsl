// Built per use: SHADOWS 1 (one filtered tap), SHADOWS 2 (soft: four) or without, and TEXTURED
// or not, so that each pays only for its own lookups (llvmpipe runs both sides of every branch:
// an untextured mesh would still sample a texture for every pixel).
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vParams;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform float uShadowStrength;
uniform float uTexel;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uLightVP;
uniform float uNormalOffset;
// The light's matrix is affine, so this per pixel equals what the vertices would interpolate.
float shadowFactor(vec3 geometricNormal) {
  vec4 l = uLightVP * vec4(vWorld + geometricNormal * uNormalOffset, 1.0);
  vec3 p = l.xyz / l.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  p.z = min(p.z, 1.0);
#if SHADOWS == 1
  return texture(uShadowMap, p);
#else
  // Four filtered taps (each a 2x2 comparison) spread over 3x3 texels: soft edges.
  float o = uTexel;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z));
  return s * 0.25;
#endif
}
#endif
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTex, vUV);
#endif
  if (vParams.z > 0.5) { fragColor = base; return; }
  vec3 n = normalize(vNormal);
#ifdef SHADOWS
  vec3 geometricNormal = n;
#endif
  if (!gl_FrontFacing) n = -n;
  vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  float ndl = max(dot(n, uToLight), 0.0);
  float sh = 1.0;
#ifdef SHADOWS
  if (vParams.w > 0.5 && ndl > 0.0) sh = mix(1.0, shadowFactor(geometricNormal), uShadowStrength);
#endif
  vec3 v = normalize(uCamPos - vWorld);
  vec3 h = normalize(uToLight + v);
  float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), vParams.y) * vParams.x : 0.0;
  vec3 c = base.rgb * (amb + uLightColor * ndl * sh) + uLightColor * spec * sh;
  fragColor = vec4(c, base.a);
}
