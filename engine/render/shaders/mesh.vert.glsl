// Per-instance attributes (locations 3..7): the model matrix's three rows (it is affine),
// colour, and (specular, shininess, unlit, receives shadows). One draw per mesh and texture.
// A software rasteriser runs this on one thread, fetching every attribute for every vertex, and
// sets up each interpolated output per triangle there too: few of both.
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
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  // The inverse transpose of the model's 3x3 part, up to its determinant's size (the normalize
  // takes that away; its sign stays, for mirrored objects): rows of cofactors.
  vec3 c0 = cross(iRow1.xyz, iRow2.xyz);
  vec3 n = vec3(dot(c0, aNormal), dot(cross(iRow2.xyz, iRow0.xyz), aNormal), dot(cross(iRow0.xyz, iRow1.xyz), aNormal));
  vNormal = normalize(n) * sign(dot(iRow0.xyz, c0));
  vUV = aUV;
  vColor = iColor;
  vParams = iParams;
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
