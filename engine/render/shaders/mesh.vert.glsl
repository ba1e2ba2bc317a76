// Per-instance attributes (locations 3..7): the model matrix's three rows (it is affine),
// colour, and (specular, shininess, unlit, receives shadows). One draw per mesh and texture.
// A software rasteriser runs this on one thread, fetching every attribute for every vertex, and
// sets up each interpolated output per triangle there too: few of both.
// Built as FLAT for a flat mesh drawn as a grid over the screen (the ground): the light that
// depends on the normal alone (ambient, diffuse) is the same for the whole mesh, the highlight is
// worked out per vertex of the grid, fine enough that the pixels between follow it, and the
// light-space position is affine: the pixels are left only the shadow lookups.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vParams;
#ifdef FLAT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
// Seen from the front and from the back: ambient, the light's diffuse, 1 where the face is lit
// (it then takes the highlight and the shadow), and the highlight.
flat out vec3 vAmbFront, vAmbBack, vDiffFront, vDiffBack;
flat out vec2 vLitFaces;
out vec2 vSpecFaces;
#ifdef SHADOWS
uniform mat4 uLightVP;
uniform float uNormalOffset;
out vec3 vShadowPos;
#endif
#else
out vec3 vNormal;
#endif
void main() {
  vec4 p = vec4(aPos, 1.0);
  vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  // The inverse transpose of the model's 3x3 part, up to its determinant's size (the normalize
  // takes that away; its sign stays, for mirrored objects): rows of cofactors.
  vec3 c0 = cross(iRow1.xyz, iRow2.xyz);
  vec3 n = vec3(dot(c0, aNormal), dot(cross(iRow2.xyz, iRow0.xyz), aNormal), dot(cross(iRow0.xyz, iRow1.xyz), aNormal));
  n = normalize(n) * sign(dot(iRow0.xyz, c0));
  vUV = aUV;
  vColor = iColor;
  vParams = iParams;
#ifdef FLAT
  n = normalize(n);  // as the lit pixels normalize their interpolated normal
  bool unlit = iParams.z > 0.5;
  float front = max(dot(n, uToLight), 0.0), back = max(dot(-n, uToLight), 0.0);
  vAmbFront = unlit ? vec3(1.0) : mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  vAmbBack = unlit ? vec3(1.0) : mix(uAmbGround, uAmbSky, -n.y * 0.5 + 0.5);
  vDiffFront = unlit ? vec3(0.0) : uLightColor * front;
  vDiffBack = unlit ? vec3(0.0) : uLightColor * back;
  vLitFaces = unlit ? vec2(0.0) : vec2(front > 0.0 ? 1.0 : 0.0, back > 0.0 ? 1.0 : 0.0);
  vec3 v = normalize(uCamPos - vWorld);
  vec3 h = normalize(uToLight + v);
  float ndh = dot(n, h);
  vSpecFaces = vec2(pow(max(ndh, 0.0), iParams.y), pow(max(-ndh, 0.0), iParams.y)) * iParams.x * vLitFaces;
#ifdef SHADOWS
  vec4 l = uLightVP * vec4(vWorld + n * uNormalOffset, 1.0);
  vShadowPos = l.xyz / l.w * 0.5 + 0.5;
#endif
#else
  vNormal = n;
#endif
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
