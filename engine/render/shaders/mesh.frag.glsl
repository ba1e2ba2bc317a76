// Built per use: SHADOWS 1 (one filtered tap), SHADOWS 2 (soft: four) or without, TEXTURED or
// not, and FLAT (a flat mesh drawn as a grid over the screen: its vertex shader hands over the
// ambient, diffuse and highlight) or not, so that each pays only for its own work per pixel (llvmpipe runs both
// sides of every branch: an untextured mesh would still sample a texture for every pixel).
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vParams;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#ifdef FLAT
flat in vec3 vAmbFront, vAmbBack, vDiffFront, vDiffBack;
flat in vec2 vLitFaces;
in vec2 vSpecFaces;
#else
in vec3 vNormal;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
#endif
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uCamPos;
uniform float uShadowStrength;
uniform float uTexel;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
#ifdef FLAT
in vec3 vShadowPos;
#else
uniform mat4 uLightVP;
uniform float uNormalOffset;
#endif
// p: the pixel in the light's map (x, y in 0..1, z its depth there).
float shadowLookup(vec3 p) {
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
#ifndef FLAT
// The light's matrix is affine, so this per pixel equals what the vertices would interpolate.
float shadowFactor(vec3 geometricNormal) {
  vec4 l = uLightVP * vec4(vWorld + geometricNormal * uNormalOffset, 1.0);
  return shadowLookup(l.xyz / l.w * 0.5 + 0.5);
}
#endif
#endif
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTex, vUV);
#endif
#ifdef FLAT
  // Unlit meshes come with an ambient of one and no diffuse light: the base colour as it is.
  bool front = gl_FrontFacing;
  vec3 amb = front ? vAmbFront : vAmbBack;
  vec3 diffuse = front ? vDiffFront : vDiffBack;
  float lit = front ? vLitFaces.x : vLitFaces.y;
  float sh = 1.0;
#ifdef SHADOWS
  sh = mix(1.0, shadowLookup(vShadowPos), uShadowStrength * lit * vParams.w);
#endif
  float spec = front ? vSpecFaces.x : vSpecFaces.y;
  vec3 c = base.rgb * (amb + diffuse * sh) + uLightColor * spec * sh;
#else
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
#endif
  fragColor = vec4(c, base.a);
}
