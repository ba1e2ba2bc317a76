#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PassTimes.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererShaders.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct QuadVertex {
  Vector3 pos;
  Vector2 uv;
  Vector4 color;
};

struct MeshProgram {
  GLuint id = 0;
  GLint viewProj, lightVP, normalOffset, tex, toLight, lightColor, ambSky, ambGround, camPos, shadowStrength, texel,
      shadowMap;
};

struct QuadProgram {
  GLuint id = 0;
  GLint viewProj = -1, tex = -1, additive = -1;
};

struct Instance {
  float rows[12];  // the model matrix's top three rows
  float color[4];
  float params[4];  // specular, shininess, unlit, receives shadows
};

struct Group {
  const Mesh* mesh;
  GLuint texture;
  size_t first, count;
  size_t source;  // index of its first renderer in the list it was made from
};

/// The light's box around the shadow casters; kept from frame to frame while the casters stay
/// inside it, so that the light's matrix, and with it a cached shadow map, does not change.
struct ShadowBox {
  bool valid = false;
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  Vector2 centre{0.f};
  float half = 0.f, zNear = 0.f, zFar = 0.f;
};

/// A caster as it was drawn into the cached shadow map.
struct BakedCaster {
  const MeshRenderer* renderer;
  const Mesh* mesh;
  uint32_t revision;
  Matrix4x4 model;
  bool operator==(const BakedCaster&) const = default;
};

/// How long a caster has kept its place, its mesh and the mesh's geometry.
struct TrackedCaster {
  Matrix4x4 model{1.f};
  const Mesh* mesh = nullptr;
  uint32_t revision = 0;
  int stillFrames = 0;
  uint64_t seen = 0;
};

// Casters that stood still this many frames go into the cached map: one that moves now and then
// costs two redraws of the cache, not a redraw every frame.
constexpr int kSettleFrames = 10;

struct State {
  bool ready = false;
  // The lit programs by shadow mode (none, hard, soft), texture (without, with) and normals (per
  // vertex, one for the whole mesh), each built the first time a draw needs it; a failed build
  // falls back to the plain one.
  MeshProgram meshPrograms[3][2][2];
  bool meshProgramTried[3][2][2] = {};
  GLuint depthProg = 0;
  GLint depthLightVP = -1;
  GLuint instanceVbo = 0;
  std::vector<Instance> instances;
  QuadProgram quad, quadPlain;  // textured sprites and particles; the colour alone
  GLuint quadVao = 0, quadVbo = 0;
  // Frame target: multisampled colour + depth, resolved into a texture for the screen and screenshots.
  GLuint msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveTex = 0;
  int frameW = 0, frameH = 0, frameSamples = -1;
  bool frameHasPicture = false;
  bool softwareRaster = false;
  // Without multisampling the frame is drawn straight into the window's back buffer: no target,
  // no blits. A copy is kept at present time when a screenshot may be asked for after the swap.
  bool direct = false;
  bool presented = false;
  std::vector<uint8_t> captured;  // bottom row first, as GL reads
  // The screen cameras' target when the scene is drawn below the window's resolution: colour and
  // depth at sceneW x sceneH, scaled up into the frame before the interface is drawn.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;  // colour: a texture, depth: a renderbuffer
  int sceneW = 0, sceneH = 0;
  bool sceneScaled = false;  // this frame's screen cameras draw into it
  bool frameCleared = false;  // BeginFrame cleared the frame (not when the scaled scene fills it)
  QuadProgram scaleUp;  // the scene's texture over the frame, built when first needed
  GLint scaleUpFrameToUV = -1;
  float dim[4] = {0.f, 0.f, 0.f, 0.f};  // the interface's dimmer, for DimScene to blend over the scaled scene
  // Shadow map.
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  // The depth of the casters that stand still, drawn when that set or the light's box changes;
  // a frame copies it into the shadow map and adds the moving casters (or samples it as it is
  // when nothing moves). Only the first on-screen camera of a frame uses it.
  GLuint staticFbo = 0, staticTex = 0;
  bool bakedValid = false;
  Matrix4x4 bakedVP{1.f};
  std::vector<BakedCaster> baked;
  std::unordered_map<const MeshRenderer*, TrackedCaster> tracked;
  // Texels of the shadow map that may differ from the cached one (x0, y0, x1, y1): where the
  // moving casters were drawn last; all of it after anything else drew there.
  int shadowDirty[4] = {0, 0, 0, 0};
  uint64_t shadowFrame = 0;
  bool cacheUsedThisFrame = false;
  ShadowBox box;
  bool frameDrawn = false;
  std::vector<int> systemIds;
  RenderStats stats;
  std::vector<QuadVertex> quadScratch;
  bool coverWhole = false;
  std::vector<Renderer::ScreenRect> cover;
  // The ground as a grid over the view (see GroundGrid), remade when the view or the ground moves.
  MeshPtr groundGrid;
  // Its cells as drawn this frame: with the shadow lookups, and without (see DrawGroundCells);
  // each with the grid revision its vertices came from.
  MeshPtr groundCells[2];
  uint32_t groundCellsRevision[2] = {0, 0};
  // One triangle of no area, drawn once per context with the programs and states of a shadowed
  // view (see Prewarm); the context generation it was drawn in.
  MeshPtr prewarmMesh;
  uint32_t prewarmed = 0;
};

State& S() {
  static State s;
  return s;
}

bool Visible(const Component* c, uint32_t mask) {
  return c->isActiveAndEnabled() && (mask & (1u << (c->gameObject()->layer & 31)));
}

Vector3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

void DeleteSceneTarget() {
  auto& s = S();
  if (s.sceneFbo) glDeleteFramebuffers(1, &s.sceneFbo);
  if (s.sceneColor) glDeleteTextures(1, &s.sceneColor);
  if (s.sceneDepth) glDeleteRenderbuffers(1, &s.sceneDepth);
  s.sceneFbo = s.sceneColor = s.sceneDepth = 0;
}

void DeleteFrameTarget() {
  auto& s = S();
  if (s.msFbo) glDeleteFramebuffers(1, &s.msFbo);
  if (s.msColor) glDeleteRenderbuffers(1, &s.msColor);
  if (s.msDepth) glDeleteRenderbuffers(1, &s.msDepth);
  if (s.resolveFbo) glDeleteFramebuffers(1, &s.resolveFbo);
  if (s.resolveTex) glDeleteTextures(1, &s.resolveTex);
  s.msFbo = s.msColor = s.msDepth = s.resolveFbo = s.resolveTex = 0;
  s.frameW = s.frameH = 0;
  DeleteSceneTarget();
  s.sceneW = s.sceneH = 0;
}

/// The size the screen cameras draw at this frame: the frame's, or less under the pixel cap.
void ChooseSceneSize(int& w, int& h) {
  auto& s = S();
  w = s.frameW;
  h = s.frameH;
  int cap = RenderSettings::maxScenePixels;
  if (const char* env = std::getenv("PT_SCENE_PIXELS")) cap = std::atoi(env);
  if (cap < 0) cap = s.softwareRaster ? 540 * 960 : 0;
  const double pixels = static_cast<double>(w) * h;
  if (cap <= 0 || s.frameSamples > 0 || pixels <= cap) return;
  const double scale = std::sqrt(cap / pixels);
  w = std::max(1, static_cast<int>(std::lround(w * scale)));
  h = std::max(1, static_cast<int>(std::lround(h * scale)));
}

/// Makes (or remakes at a new size) the target the screen cameras draw into below the frame's size.
bool EnsureSceneTarget(int w, int h) {
  auto& s = S();
  if (s.sceneFbo && s.sceneW == w && s.sceneH == h) return true;
  DeleteSceneTarget();
  glGenTextures(1, &s.sceneColor);
  glBindTexture(GL_TEXTURE_2D, s.sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &s.sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, s.sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &s.sceneFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.sceneDepth);
  s.sceneW = w;
  s.sceneH = h;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Error("Renderer: the scene target is incomplete; the scene is drawn at the window's size");
  s.sceneW = s.sceneH = -1;  // not tried again at this size
  return false;
}

void EnsureFrameTarget() {
  auto& s = S();
  int w = std::max(1, RenderContext::drawableWidth()), h = std::max(1, RenderContext::drawableHeight());
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int wanted = RenderSettings::msaaSamples;
  if (const char* env = std::getenv("PT_MSAA")) wanted = std::atoi(env);
  if (wanted < 0) wanted = s.softwareRaster ? 0 : 4;
  int samples = std::min(wanted, static_cast<int>(maxSamples));
  if (samples == 1) samples = 0;
  if ((s.msFbo || s.direct) && s.frameW == w && s.frameH == h && s.frameSamples == samples) return;
  DeleteFrameTarget();
  s.frameW = w;
  s.frameH = h;
  s.frameSamples = samples;
  s.frameHasPicture = false;
  s.direct = samples == 0;
  if (s.direct) return;
  glGenRenderbuffers(1, &s.msColor);
  glBindRenderbuffer(GL_RENDERBUFFER, s.msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glGenRenderbuffers(1, &s.msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &s.msFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: the frame target is incomplete");
  glGenTextures(1, &s.resolveTex);
  glBindTexture(GL_TEXTURE_2D, s.resolveTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &s.resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.resolveFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.resolveTex, 0);
}

/// The whole shadow map may differ from the cached one: the next copy takes all of it.
void MarkShadowMapDirty() {
  int* d = S().shadowDirty;
  d[0] = d[1] = 0;
  d[2] = d[3] = 1 << 30;
}

void DeleteShadowMaps() {
  auto& s = S();
  for (GLuint* fbo : {&s.shadowFbo, &s.staticFbo})
    if (*fbo) glDeleteFramebuffers(1, fbo);
  for (GLuint* tex : {&s.shadowTex, &s.staticTex})
    if (*tex) glDeleteTextures(1, tex);
  s.shadowFbo = s.staticFbo = s.shadowTex = s.staticTex = 0;
  s.bakedValid = false;
  s.baked.clear();
  MarkShadowMapDirty();
}

void EnsureShadowMap() {
  auto& s = S();
  int wanted = RenderSettings::shadowMapSize;
  if (wanted < 0) wanted = s.softwareRaster ? 1024 : 2048;
  int size = std::clamp(wanted, 128, 8192);
  if (s.shadowFbo && s.shadowSize == size) return;
  DeleteShadowMaps();
  s.shadowSize = size;
  auto make = [size](GLuint& tex, GLuint& fbo) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  };
  make(s.shadowTex, s.shadowFbo);
  make(s.staticTex, s.staticFbo);
}

/// A mesh renderer and the mesh it is drawn with this frame (its own or its coarser version).
struct Drawn {
  MeshRenderer* mr;
  const Mesh* mesh;
};

// Below this size on screen (of the bounds' sphere, in pixels) a mesh's coarser version is drawn.
constexpr float kLowDetailPixels = 48.f;

struct DrawLists {
  std::vector<Drawn> opaque, transparent;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particles;
};

/// The component as a T when it is one: T is final, so its exact type says so (a failing
/// dynamic_cast walks the type's bases, comparing names, for each of the scene's components).
template <class T>
T* As(Component* c) {
  static_assert(std::is_final_v<T>);
  return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
}

void Collect(uint32_t mask, DrawLists& out) {
  for (Component* c : Engine::registry()) {
    if (!c) continue;
    if (auto* mr = As<MeshRenderer>(c)) {
      if (!Visible(mr, mask) || !mr->mesh() || mr->mesh()->indices().empty()) continue;
      const MaterialPtr& m = mr->sharedMaterial();
      (m && m->transparent ? out.transparent : out.opaque).push_back({mr, mr->mesh().get()});
    } else if (auto* sr = As<SpriteRenderer>(c)) {
      if (Visible(sr, mask) && sr->sprite()) out.sprites.push_back(sr);
    } else if (auto* ps = As<ParticleSystem>(c)) {
      if (Visible(ps, mask) && ps->particleCount() > 0) out.particles.push_back(ps);
    }
  }
}

Matrix4x4 FlipZ() { return glm::scale(Matrix4x4(1.f), Vector3{1.f, 1.f, -1.f}); }

Instance MakeInstance(MeshRenderer* mr) {
  Instance in{};
  Matrix4x4 model = mr->transform()->localToWorldMatrix();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) in.rows[r * 4 + c] = model[c][r];
  const MaterialPtr& m = mr->sharedMaterial();
  Color c = m ? m->color() : Color::white();
  in.color[0] = c.r;
  in.color[1] = c.g;
  in.color[2] = c.b;
  in.color[3] = c.a;
  in.params[0] = m ? m->specular : 0.25f;
  in.params[1] = m ? std::max(1.f, m->shininess) : 32.f;
  in.params[2] = m && m->unlit ? 1.f : 0.f;
  in.params[3] = mr->receiveShadows() ? 1.f : 0.f;
  return in;
}

GLuint TextureOf(MeshRenderer* mr) {
  const MaterialPtr& m = mr->sharedMaterial();
  return m && m->mainTexture() ? m->mainTexture()->glHandle() : 0;
}

/// Appends the renderers as instances, one group per run of the same mesh and texture.
void AddGroups(const std::vector<Drawn>& list, std::vector<Group>& groups, bool merge) {
  auto& inst = S().instances;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& [mr, mesh] = list[i];
    GLuint tex = TextureOf(mr);
    if (merge && !groups.empty() && groups.back().mesh == mesh && groups.back().texture == tex &&
        groups.back().first + groups.back().count == inst.size()) {
      ++groups.back().count;
    } else {
      groups.push_back({mesh, tex, inst.size(), 1, i});
    }
    inst.push_back(MakeInstance(mr));
  }
}

void DrawGroup(const Group& g) {
  auto& s = S();
  glBindVertexArray(g.mesh->glVertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  const size_t base = g.first * sizeof(Instance);
  const GLsizei stride = sizeof(Instance);
  auto at = [&](size_t off) { return reinterpret_cast<void*>(base + off); };
  for (GLuint k = 0; k < 3; ++k) {
    glEnableVertexAttribArray(3 + k);
    glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, rows) + 16 * k));
    glVertexAttribDivisor(3 + k, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribDivisor(6, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
  glVertexAttribDivisor(7, 1);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(g.count));
  ++s.stats.drawCalls;
  s.stats.triangles += static_cast<int64_t>(g.mesh->triangleCount() * g.count);
}

bool ByMesh(const Drawn& a, const Drawn& b) {
  if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
  return TextureOf(a.mr) < TextureOf(b.mr);
}

/// Small on screen, a mesh with a coarser version is drawn with that (for the shadow too).
void ChooseDetail(std::vector<Drawn>& list, const Camera& cam, const Matrix4x4& vp, int targetH) {
  const float scale = cam.projectionGL()[1][1] * static_cast<float>(targetH);
  for (Drawn& d : list) {
    const MeshPtr& coarse = d.mr->mesh()->lowDetail();
    if (!coarse) continue;
    Vector3 lo, hi;
    d.mr->WorldBounds(lo, hi);
    float radius = glm::length(hi - lo) * 0.5f;
    float w = (vp * Vector4((lo + hi) * 0.5f, 1.f)).w;
    if (w > radius && radius * scale / w < kLowDetailPixels) d.mesh = coarse.get();
  }
}

/// Picks the shadow casters near the camera and fits the light's box around them. With `keep`,
/// the box of the frames before stays while it holds the casters and is not far too large.
bool FitShadow(const Light& light, const Camera& cam, const std::vector<Drawn>& opaque,
               std::vector<Drawn>& casters, Matrix4x4& lightVP, float& texel, float& worldTexel,
               ShadowBox* keep) {
  auto& s = S();
  const Quaternion rotation = light.transform()->rotation();
  Matrix4x4 lightView = glm::inverse(glm::mat4_cast(rotation));
  Vector3 camPos = cam.transform()->position();
  Vector3 lo{1e30f}, hi{-1e30f};
  for (const Drawn& d : opaque) {
    MeshRenderer* mr = d.mr;
    if (!mr->castShadows()) continue;
    Vector3 bmin, bmax;
    mr->WorldBounds(bmin, bmax);
    Vector3 centre = (bmin + bmax) * 0.5f;
    float radius = glm::length(bmax - bmin) * 0.5f;
    if (glm::length(centre - camPos) - radius > RenderSettings::shadowDistance) continue;
    for (int i = 0; i < 8; ++i) {
      Vector3 p{i & 1 ? bmax.x : bmin.x, i & 2 ? bmax.y : bmin.y, i & 4 ? bmax.z : bmin.z};
      Vector3 l = Vector3(lightView * Vector4(p, 1.f));
      lo = glm::min(lo, l);
      hi = glm::max(hi, l);
    }
    casters.push_back(d);
  }
  if (casters.empty()) return false;
  // Square in texels per world unit, with a margin for the filter.
  Vector2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + 0.25f;
  float zNear = lo.z - 1.f, zFar = hi.z + 1.f;
  if (keep) {
    ShadowBox& k = *keep;
    bool holds = k.valid && k.rotation == rotation && c.x - half >= k.centre.x - k.half &&
                 c.x + half <= k.centre.x + k.half && c.y - half >= k.centre.y - k.half &&
                 c.y + half <= k.centre.y + k.half && zNear >= k.zNear && zFar <= k.zFar && k.half <= half * 1.25f;
    // A new box has room for the casters to move a little.
    if (!holds) k = {true, rotation, c, half * 1.1f, zNear - 1.f, zFar + 1.f};
    c = k.centre;
    half = k.half;
    zNear = k.zNear;
    zFar = k.zFar;
  }
  Matrix4x4 ortho = glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, zNear, zFar);
  lightVP = ortho * FlipZ() * lightView;
  texel = 1.f / static_cast<float>(s.shadowSize);
  worldTexel = 2.f * half * texel;
  return true;
}

/// Draws the casters' depth into `fbo`, cleared first when `clear`.
void ShadowPass(GLuint fbo, bool clear, const std::vector<Group>& casterGroups, const Matrix4x4& lightVP) {
  auto& s = S();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, s.shadowSize, s.shadowSize);
  // Depth writes need the depth test on; the previous pass may have left it off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  // A closed mesh's back faces are never the nearest to the light: culled, they cost the driver's
  // triangle setup nothing (the same depth results). Open meshes (planes, quads) cast from both sides.
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the light's matrix flips Z as the camera's does
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);  // depth only: lets the driver skip shading
  glUseProgram(s.depthProg);
  glUniformMatrix4fv(s.depthLightVP, 1, GL_FALSE, &lightVP[0][0]);
  for (const Group& g : casterGroups) {
    if (g.mesh->closed()) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    DrawGroup(g);
    s.stats.shadowCastersDrawn += static_cast<int>(g.count);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

/// Which casters stand still (`still`, sorted, as they would be baked) and which move; forgets
/// renderers not seen this frame.
void SplitCasters(const std::vector<Drawn>& casters, std::vector<Drawn>& stillOnes, std::vector<BakedCaster>& still,
                  std::vector<Drawn>& moving) {
  auto& s = S();
  ++s.shadowFrame;
  for (const Drawn& d : casters) {
    MeshRenderer* mr = d.mr;
    const Mesh* mesh = d.mesh;
    TrackedCaster& t = s.tracked[mr];
    Matrix4x4 model = mr->transform()->localToWorldMatrix();
    if (t.seen == 0 || t.mesh != mesh || t.revision != mesh->revision() || t.model != model) {
      t.model = model;
      t.mesh = mesh;
      t.revision = mesh->revision();
      t.stillFrames = 0;
    } else if (t.stillFrames < kSettleFrames) {
      ++t.stillFrames;
    }
    t.seen = s.shadowFrame;
    if (t.stillFrames >= kSettleFrames) {
      stillOnes.push_back(d);
      still.push_back({mr, mesh, t.revision, model});
    } else {
      moving.push_back(d);
    }
  }
  std::erase_if(s.tracked, [&](const auto& kv) { return kv.second.seen != s.shadowFrame; });
  std::sort(still.begin(), still.end(),
            [](const BakedCaster& a, const BakedCaster& b) { return std::less<>()(a.renderer, b.renderer); });
}

/// The six planes of a view-projection's clip volume (GL conventions), inward.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row(3) + row(i);
      planes[2 * i + 1] = row(3) - row(i);
    }
  }
  bool Touches(const Vector3& lo, const Vector3& hi) const {
    for (const Vector4& p : planes) {
      Vector3 far{p.x >= 0.f ? hi.x : lo.x, p.y >= 0.f ? hi.y : lo.y, p.z >= 0.f ? hi.z : lo.z};
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.f) return false;
    }
    return true;
  }
};

/// Drops the renderers whose bounds lie wholly outside the camera's view: the driver would shade
/// their vertices before clipping them away.
void CullToView(std::vector<Drawn>& list, const Frustum& view) {
  std::erase_if(list, [&](const Drawn& d) {
    Vector3 lo, hi;
    d.mr->WorldBounds(lo, hi);
    return !view.Touches(lo, hi);
  });
}

// The ground's grid over the view: cells of about 34 x 34 pixels at 540 x 960, a little past the
// view's edges. Its highlight, worked out per vertex, follows the per-pixel one within a level.
constexpr int kGridColumns = 16, kGridRows = 28;
constexpr float kGridReach = 1.02f;

/// The plane of a ground that covers the whole view: whatever lies wholly behind it is hidden
/// (every ray of the view meets the ground first, and the ground is opaque).
struct GroundPlane {
  bool valid = false;
  Matrix4x4 toLocal{1.f};  // world to the ground mesh's space
  int axis = 0;            // the mesh's flat axis there
  float plane = 0.f;       // its coordinate along that axis
  float front = 1.f;       // the sign of the viewer's side
  float margin = 0.f;      // how far behind a point must lie to count (depth precision)

  /// True when the point lies behind the plane, by more than the margin.
  bool Behind(const Vector3& p) const {
    const Vector3 l = Vector3(toLocal * Vector4(p, 1.f));
    return (l[axis] - plane) * front < -margin;
  }
  bool HidesBox(const Vector3& lo, const Vector3& hi) const {
    if (!valid) return false;
    for (int i = 0; i < 8; ++i)
      if (!Behind({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z})) return false;
    return true;
  }
};

/// When the renderer's mesh is flat, untextured, fills its bounds' rectangle and that rectangle
/// covers the whole view from its front, between the near and far planes: the points of the
/// rectangle under a grid over the view, in the mesh's space (its normal kept), in `out`, and
/// its plane in `ground`.
bool GroundGrid(const Drawn& d, const Matrix4x4& vp, std::vector<Vertex>& out, std::vector<uint32_t>& indices,
                GroundPlane& ground) {
  const Mesh& mesh = *d.mesh;
  if (!mesh.fillsBounds() || !mesh.flat() || TextureOf(d.mr) || mesh.indices().size() < 3) return false;
  const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  const Vector3 extent = hi - lo;
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (extent[a] < extent[axis]) axis = a;
  if (extent[axis] > 1e-6f * std::max({extent.x, extent.y, extent.z})) return false;
  const Matrix4x4 model = d.mr->transform()->localToWorldMatrix();
  if (glm::determinant(glm::mat3(model)) <= 0.f) return false;  // mirrored: its front is culled
  // The side its front faces look to (front faces wind so that this points outward).
  const auto& v = mesh.vertices();
  const auto& ix = mesh.indices();
  const Vector3 a0 = v[ix[0]].position, a1 = v[ix[1]].position, a2 = v[ix[2]].position;
  const float frontSide = glm::cross(a1 - a0, a2 - a0)[axis];
  if (frontSide == 0.f) return false;
  const Matrix4x4 toLocal = glm::inverse(vp * model);
  const float plane = lo[axis];
  ground = {};
  out.clear();
  for (int j = 0; j <= kGridRows; ++j)
    for (int i = 0; i <= kGridColumns; ++i) {
      const float x = kGridReach * (2.f * static_cast<float>(i) / kGridColumns - 1.f);
      const float y = kGridReach * (2.f * static_cast<float>(j) / kGridRows - 1.f);
      const Vector4 n4 = toLocal * Vector4{x, y, -1.f, 1.f}, f4 = toLocal * Vector4{x, y, 1.f, 1.f};
      if (n4.w <= 0.f || f4.w <= 0.f) return false;
      const Vector3 nearP = Vector3(n4) / n4.w, farP = Vector3(f4) / f4.w;
      const float span = farP[axis] - nearP[axis];
      // Seen from behind, or the ray runs along the plane.
      if (span * frontSide >= 0.f) return false;
      const float t = (plane - nearP[axis]) / span;
      if (!(t >= 0.f && t <= 1.f)) return false;  // the plane lies beyond the far plane (or before the near)
      Vector3 p = nearP + (farP - nearP) * t;
      p[axis] = plane;
      for (int a = 0; a < 3; ++a)
        if (a != axis && (p[a] < lo[a] || p[a] > hi[a])) return false;  // the view sees past its edge
      out.push_back({p, v[0].normal, {0.f, 0.f}});
    }
  indices.clear();
  const uint32_t row = kGridColumns + 1;
  for (uint32_t j = 0; j < static_cast<uint32_t>(kGridRows); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(kGridColumns); ++i) {
      const uint32_t q0 = j * row + i, q1 = q0 + 1, q2 = q0 + row + 1, q3 = q0 + row;
      indices.insert(indices.end(), {q0, q1, q2, q0, q2, q3});
    }
  // Wound as the mesh's own front faces.
  const float gridSide = glm::cross(out[1].position - out[0].position, out[row + 1].position - out[0].position)[axis];
  if ((gridSide > 0.f) != (frontSide > 0.f))
    for (size_t k = 0; k < indices.size(); k += 3) std::swap(indices[k + 1], indices[k + 2]);
  ground.valid = true;
  ground.toLocal = glm::inverse(model);
  ground.axis = axis;
  ground.plane = plane;
  ground.front = frontSide > 0.f ? 1.f : -1.f;
  ground.margin = 1e-3f * std::max({extent.x, extent.y, extent.z});
  return true;
}

/// The ground that covers the whole view is drawn as a grid over it; true when one does (nothing
/// behind it shows then). Only a renderer alone in its group: the grid is in its mesh's space.
bool UseGroundGrid(std::vector<Group>& groups, const std::vector<Drawn>& drawn, const Matrix4x4& vp,
                   GroundPlane& ground) {
  auto& s = S();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (Group& g : groups) {
    if (g.count != 1 || !GroundGrid(drawn[g.source], vp, vertices, indices, ground)) continue;
    if (!s.groundGrid) s.groundGrid = std::make_shared<Mesh>();
    const auto& old = s.groundGrid->vertices();
    const auto same = [](const Vertex& a, const Vertex& b) { return a.position == b.position && a.normal == b.normal; };
    if (old.size() != vertices.size() || !std::equal(old.begin(), old.end(), vertices.begin(), same))
      s.groundGrid->Set(std::move(vertices), std::move(indices));
    g.mesh = s.groundGrid.get();
    return true;
  }
  return false;
}

void PushQuad(std::vector<QuadVertex>& v, const Vector3& centre, const Vector3& right, const Vector3& up,
              const Vector4& uv, const Color& c) {
  Vector4 col{c.r, c.g, c.b, c.a};
  Vector3 p0 = centre - right - up, p1 = centre + right - up, p2 = centre + right + up, p3 = centre - right + up;
  // v0 is the top row of the picture.
  QuadVertex a{p0, {uv.x, uv.w}, col}, b{p1, {uv.z, uv.w}, col}, cc{p2, {uv.z, uv.y}, col}, d{p3, {uv.x, uv.y}, col};
  v.insert(v.end(), {a, b, cc, a, cc, d});
}

void DrawQuads(const QuadProgram& p, const std::vector<QuadVertex>& v, GLuint tex, bool additive) {
  auto& s = S();
  if (v.empty()) return;
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1f(p.additive, additive ? 1.f : 0.f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : Texture::White()->glHandle());
  glBindVertexArray(s.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(QuadVertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++s.stats.drawCalls;
}

const TexturePtr& DefaultParticleTexture() {
  static TexturePtr t = Texture::SoftCircle(64);
  return t;
}

/// A rectangle of the view in normalised device coordinates; `all` when it could not be bounded
/// (a point behind the camera), `none` when empty.
struct NdcRect {
  float x0 = 1.f, y0 = 1.f, x1 = -1.f, y1 = -1.f;
  bool all = false;
  bool none() const { return !all && (x1 <= x0 || y1 <= y0); }
  void Add(const Matrix4x4& vp, const Vector3& p) {
    const Vector4 c = vp * Vector4(p, 1.f);
    if (c.w <= 1e-4f) {
      all = true;
      return;
    }
    const float x = c.x / c.w, y = c.y / c.w;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool Inside(const NdcRect& o) const {
    return o.all || (!all && x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1);
  }
  bool Disjoint(const NdcRect& o) const {
    return none() || o.none() || (!all && !o.all && (x1 <= o.x0 || o.x1 <= x0 || y1 <= o.y0 || o.y1 <= y0));
  }
};

void AddBox(NdcRect& r, const Matrix4x4& vp, const Vector3& lo, const Vector3& hi) {
  for (int i = 0; i < 8; ++i) r.Add(vp, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
}

/// A box in the world.
struct Box {
  Vector3 lo, hi;
};

/// The part of the view where the casters' shadows can land on the receivers. For each caster and
/// receiver: the stretch of the light's path over which the caster's box, moved along it, overlaps
/// the receiver's box; what it sweeps there, cut to the receiver's box and grown by the filter's
/// reach. A caster that overlaps a receiver only where it starts (the ground under everything, a
/// part standing on it) can shade no more than the face they share, which the depth bias keeps lit.
NdcRect ShadowArea(const Matrix4x4& vp, const Vector3& dir, const std::vector<Box>& casters,
                   const std::vector<Box>& receivers, float reach) {
  NdcRect area;
  for (const Box& c : casters)
    for (const Box& r : receivers) {
      float t0 = 0.f, t1 = 1e30f;
      for (int a = 0; a < 3 && t0 <= t1; ++a) {
        if (std::fabs(dir[a]) < 1e-6f) {
          if (c.hi[a] < r.lo[a] || c.lo[a] > r.hi[a]) t1 = -1.f;
          continue;
        }
        float enter = (dir[a] > 0.f ? r.lo[a] - c.hi[a] : r.hi[a] - c.lo[a]) / dir[a];
        float leave = (dir[a] > 0.f ? r.hi[a] - c.lo[a] : r.lo[a] - c.hi[a]) / dir[a];
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
      }
      if (t1 <= t0 + 1e-5f) continue;
      const Vector3 lo = glm::max(glm::min(c.lo + dir * t0, c.lo + dir * t1), r.lo) - Vector3{reach};
      const Vector3 hi = glm::min(glm::max(c.hi + dir * t0, c.hi + dir * t1), r.hi) + Vector3{reach};
      AddBox(area, vp, lo, hi);
      if (area.all) return area;
    }
  return area;
}

/// One camera's frame, planned before any pass draws: what is drawn, in which groups (their instances
/// uploaded together), and the light's shadow.
struct ScenePlan {
  DrawLists lists;
  std::vector<Drawn> inView;  // the opaque renderers in the view (the casters may be outside)
  std::vector<Group> opaqueGroups, casterGroups, stillGroups, transparentGroups;
  std::vector<BakedCaster> still;  // the casters that stand still, as a new bake would hold them
  Matrix4x4 vp{1.f};
  Matrix4x4 lightVP{1.f};
  Vector3 camPos{0.f};
  Light* light = nullptr;
  float texel = 0.f, worldTexel = 0.f;
  int shadowMode = 0;  // 0 none, 1 hard, 2 soft
  bool useCache = false;
  bool rebake = false;
  // Where on screen a shadow can fall, and each opaque group's screen bounds: a group wholly
  // outside it is drawn without the shadow lookups, one across its edge in two parts.
  NdcRect shadowArea;
  std::vector<NdcRect> groupAreas;
  int movingTexels[4] = {0, 0, 0, 0};  // where the moving casters fall in the shadow map
  bool groundCovers = false;  // a ground covers the whole view (drawn as a grid): no backdrop shows
  GroundPlane ground;         // its plane then: what lies behind it is not drawn
};

void PlanOpaque(Camera& cam, int targetH, ScenePlan& plan) {
  auto& s = S();
  Collect(cam.cullingMask(), plan.lists);
  plan.camPos = cam.transform()->position();
  s.instances.clear();
  plan.vp = cam.viewProjectionGL();
  ChooseDetail(plan.lists.opaque, cam, plan.vp, targetH);
  ChooseDetail(plan.lists.transparent, cam, plan.vp, targetH);
  std::sort(plan.lists.opaque.begin(), plan.lists.opaque.end(), ByMesh);
  const Frustum view(plan.vp);
  plan.inView = plan.lists.opaque;
  CullToView(plan.inView, view);
  CullToView(plan.lists.transparent, view);
  AddGroups(plan.inView, plan.opaqueGroups, true);
  // Big things last: drawn after what stands on them or in front of them, their hidden pixels
  // (the ground behind the objects) fail the depth test before they are shaded.
  auto sizeOf = [&](const Group& g) {
    const float* r = s.instances[g.first].rows;
    float scale = std::max({glm::length(Vector3{r[0], r[4], r[8]}), glm::length(Vector3{r[1], r[5], r[9]}),
                            glm::length(Vector3{r[2], r[6], r[10]})});
    return glm::length(g.mesh->boundsMax() - g.mesh->boundsMin()) * scale;
  };
  std::stable_sort(plan.opaqueGroups.begin(), plan.opaqueGroups.end(),
                   [&](const Group& a, const Group& b) { return sizeOf(a) < sizeOf(b); });
  plan.groundCovers = UseGroundGrid(plan.opaqueGroups, plan.inView, plan.vp, plan.ground);
  if (plan.groundCovers) {
    // What stands wholly behind that ground (the scenery below it) would be shaded, then covered.
    std::erase_if(plan.opaqueGroups, [&](const Group& g) {
      for (size_t i = 0; i < g.count; ++i) {
        Vector3 lo, hi;
        plan.inView[g.source + i].mr->WorldBounds(lo, hi);
        if (!plan.ground.HidesBox(lo, hi)) return false;
      }
      return true;
    });
    std::erase_if(plan.lists.transparent, [&](const Drawn& d) {
      Vector3 lo, hi;
      d.mr->WorldBounds(lo, hi);
      return plan.ground.HidesBox(lo, hi);
    });
  }
}

void PlanShadow(Camera& cam, ScenePlan& plan) {
  auto& s = S();
  plan.light = Light::main();
  plan.useCache = !cam.targetTexture() && !s.cacheUsedThisFrame;
  Light* light = plan.light;
  if (!light || light->shadows() == LightShadows::None || light->shadowStrength() <= 0.f) return;
  EnsureShadowMap();
  std::vector<Drawn> casters;
  if (!FitShadow(*light, cam, plan.lists.opaque, casters, plan.lightVP, plan.texel, plan.worldTexel,
                 plan.useCache ? &s.box : nullptr))
    return;
  plan.shadowMode = light->shadows() == LightShadows::Soft ? 2 : 1;
  s.stats.shadowCasters = static_cast<int>(casters.size());
  std::vector<Box> casterBoxes, receiverBoxes;
  for (const Drawn& d : casters) {
    casterBoxes.emplace_back();
    d.mr->WorldBounds(casterBoxes.back().lo, casterBoxes.back().hi);
  }
  for (const auto* list : {&plan.inView, &plan.lists.transparent})
    for (const Drawn& d : *list)
      if (d.mr->receiveShadows()) {
        receiverBoxes.emplace_back();
        d.mr->WorldBounds(receiverBoxes.back().lo, receiverBoxes.back().hi);
      }
  // Two texels of filter and the normal offset (one and a half) around what is swept.
  plan.shadowArea = ShadowArea(plan.vp, glm::normalize(light->direction()), casterBoxes, receiverBoxes,
                               plan.worldTexel * 4.f);
  if (!RenderSettings::boundShadowLookups) plan.shadowArea.all = true;
  plan.groupAreas.clear();
  for (const Group& g : plan.opaqueGroups) {
    NdcRect r;
    for (size_t i = 0; i < g.count && !r.all; ++i) {
      Vector3 lo, hi;
      plan.inView[g.source + i].mr->WorldBounds(lo, hi);
      AddBox(r, plan.vp, lo, hi);
    }
    plan.groupAreas.push_back(r);
  }
  if (plan.useCache) {
    s.cacheUsedThisFrame = true;
    std::vector<Drawn> stillOnes, moving;
    SplitCasters(casters, stillOnes, plan.still, moving);
    plan.rebake = !s.bakedValid || s.bakedVP != plan.lightVP || plan.still != s.baked;
    if (plan.rebake) AddGroups(stillOnes, plan.stillGroups, true);
    AddGroups(moving, plan.casterGroups, true);
    NdcRect inMap;
    for (const Drawn& d : moving) {
      Vector3 lo, hi;
      d.mr->WorldBounds(lo, hi);
      AddBox(inMap, plan.lightVP, lo, hi);
    }
    // Two texels more all round: the rasteriser's edge rules and the filter's own reach.
    auto texel = [&](float v, float round) {
      return std::clamp(static_cast<int>(round * 2.f + (v + 1.f) * 0.5f * static_cast<float>(s.shadowSize)), 0,
                        s.shadowSize);
    };
    plan.movingTexels[0] = texel(inMap.x0, -1.f);
    plan.movingTexels[1] = texel(inMap.y0, -1.f);
    plan.movingTexels[2] = texel(inMap.x1, 1.f) + 1;
    plan.movingTexels[3] = texel(inMap.y1, 1.f) + 1;
  } else {
    AddGroups(casters, plan.casterGroups, true);
  }
}

void PlanTransparent(ScenePlan& plan) {
  auto& s = S();
  const Vector3 camPos = plan.camPos;
  std::sort(plan.lists.transparent.begin(), plan.lists.transparent.end(), [&](const Drawn& a, const Drawn& b) {
    return glm::length(a.mr->transform()->position() - camPos) > glm::length(b.mr->transform()->position() - camPos);
  });
  AddGroups(plan.lists.transparent, plan.transparentGroups, false);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instances.size() * sizeof(Instance)), s.instances.data(),
               GL_STREAM_DRAW);
  s.stats.meshes += static_cast<int>(plan.inView.size() + plan.lists.transparent.size());
}

/// The shadow passes: the still casters baked when they changed, the moving ones over a copy of
/// the bake. Returns the shadow map the camera's pass samples.
GLuint ShadowPasses(ScenePlan& plan) {
  auto& s = S();
  GLuint shadowTex = s.shadowTex;
  if (plan.shadowMode && plan.useCache) {
    if (plan.rebake) {
      ShadowPass(s.staticFbo, true, plan.stillGroups, plan.lightVP);
      MarkShadowMapDirty();
      s.baked = std::move(plan.still);
      s.bakedVP = plan.lightVP;
      s.bakedValid = true;
    }
    if (plan.casterGroups.empty()) {
      shadowTex = s.staticTex;  // nothing moves: the cached map as it is
    } else if (s.baked.empty()) {
      // Nothing still (the turning product alone): the cached map is the clear depth, which a
      // clear gives for less than a copy.
      ShadowPass(s.shadowFbo, true, plan.casterGroups, plan.lightVP);
      std::copy_n(plan.movingTexels, 4, s.shadowDirty);
    } else {
      // Same size and format: the driver copies the depth, it draws nothing. Only what last
      // frame's moving casters and this frame's cover is copied back from the cached map.
      const int* m = plan.movingTexels;
      int* d = s.shadowDirty;
      const int x0 = std::clamp(std::min(d[0], m[0]), 0, s.shadowSize), y0 = std::clamp(std::min(d[1], m[1]), 0, s.shadowSize);
      const int x1 = std::clamp(std::max(d[2], m[2]), 0, s.shadowSize), y1 = std::clamp(std::max(d[3], m[3]), 0, s.shadowSize);
      if (x1 > x0 && y1 > y0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.staticFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadowFbo);
        glDepthMask(GL_TRUE);
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      }
      ShadowPass(s.shadowFbo, false, plan.casterGroups, plan.lightVP);
      std::copy_n(m, 4, d);
    }
  } else if (plan.shadowMode) {
    ShadowPass(s.shadowFbo, true, plan.casterGroups, plan.lightVP);
    MarkShadowMapDirty();
  }
  return shadowTex;
}

/// The camera's backdrop: two screen-wide bands in clip space (top to middle, middle to foot), on
/// the far plane, drawn after the opaque meshes: the depth test leaves what they cover unshaded.
/// No depth written, so what is drawn after it blends over it as over the clear.
void DrawBackdrop(const Camera::Backdrop& b) {
  auto& s = S();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(s.quadPlain.id);
  const Matrix4x4 clip(1.f);
  glUniformMatrix4fv(s.quadPlain.viewProj, 1, GL_FALSE, &clip[0][0]);
  auto& v = s.quadScratch;
  v.clear();
  auto band = [&v](float y0, float y1, const Color& lo, const Color& hi) {
    const Vector4 a{lo.r, lo.g, lo.b, 1.f}, c{hi.r, hi.g, hi.b, 1.f};
    const QuadVertex p0{{-1.f, y0, 1.f}, {0.f, 0.f}, a}, p1{{1.f, y0, 1.f}, {1.f, 0.f}, a};
    const QuadVertex p2{{1.f, y1, 1.f}, {1.f, 1.f}, c}, p3{{-1.f, y1, 1.f}, {0.f, 1.f}, c};
    v.insert(v.end(), {p0, p1, p2, p0, p2, p3});
  };
  band(-1.f, 0.f, b.bottom, b.middle);
  band(0.f, 1.f, b.middle, b.top);
  DrawQuads(s.quadPlain, v, 0, false);
  glEnable(GL_CULL_FACE);
}

/// Binds the camera's target and clears it as the camera asks. With `opaqueCover` (a ground over
/// the whole view or the backdrop, drawn without blending) every pixel the interface leaves
/// uncovered gets a colour from the scene: the depth alone is cleared.
void BeginCameraTarget(Camera& cam, int targetW, int targetH, bool opaqueCover) {
  if (cam.targetTexture()) cam.targetTexture()->Bind();
  else if (S().sceneScaled) glBindFramebuffer(GL_FRAMEBUFFER, S().sceneFbo);
  else RenderContext::BindFrameTarget();
  glViewport(0, 0, targetW, targetH);
  if (cam.clearFlags() == CameraClearFlags::SolidColor) {
    Color bg = cam.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(opaqueCover ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags() == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

/// The rectangles of the target (pixels, y up) that DepthCover marks nearest: the interface's
/// opaque fills, inset by a pixel, so that an edge pixel the fill may leave uncovered is drawn as
/// before. The cover is in the frame's pixels; a scene drawn smaller is scaled up with a linear
/// filter, which reads half a scene pixel past an edge: inset by a whole one of those.
std::vector<std::array<float, 4>> CoveredRects(int targetW, int targetH) {
  auto& s = S();
  std::vector<std::array<float, 4>> out;
  const float inset = static_cast<float>(s.frameW) / static_cast<float>(targetW);
  const float sx = static_cast<float>(targetW) / static_cast<float>(s.frameW);
  const float sy = static_cast<float>(targetH) / static_cast<float>(s.frameH);
  for (const Renderer::ScreenRect& r : s.cover) {
    if (r.width <= 2.f * inset || r.height <= 2.f * inset) continue;
    out.push_back({(r.x + inset) * sx, (r.y + inset) * sy, (r.x + r.width - inset) * sx, (r.y + r.height - inset) * sy});
  }
  return out;
}

/// Marks the pixels the interface will hide as nearest in the depth buffer (CoveredRects), so
/// that the scene's fragments there fail the depth test before they are shaded.
void DepthCover(int targetW, int targetH) {
  auto& s = S();
  if (s.cover.empty()) return;
  auto& v = s.quadScratch;
  v.clear();
  const float inset = static_cast<float>(s.frameW) / static_cast<float>(targetW);
  for (const Renderer::ScreenRect& r : s.cover) {
    if (r.width <= 2.f * inset || r.height <= 2.f * inset) continue;
    const Vector3 right{r.width * 0.5f - inset, 0.f, 0.f}, up{0.f, r.height * 0.5f - inset, 0.f};
    PushQuad(v, {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1.f}, right, up, {0.f, 0.f, 1.f, 1.f}, Color::white());
  }
  if (v.empty()) return;
  // z = 1 maps to the near plane.
  const Matrix4x4 pixels = glm::ortho(0.f, static_cast<float>(s.frameW), 0.f, static_cast<float>(s.frameH), -1.f, 1.f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(s.quadPlain.id);
  glUniformMatrix4fv(s.quadPlain.viewProj, 1, GL_FALSE, &pixels[0][0]);
  glBindVertexArray(s.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(QuadVertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++s.stats.drawCalls;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

/// A rectangle of the target in whole pixels.
struct PixelRect {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The target pixels of a view rectangle, two pixels larger all round.
PixelRect ToPixels(const NdcRect& r, int w, int h) {
  if (r.all) return {0, 0, w, h};
  auto px = [](float v, int size) { return (v + 1.f) * 0.5f * static_cast<float>(size); };
  return {std::clamp(static_cast<int>(std::floor(px(r.x0, w))) - 2, 0, w),
          std::clamp(static_cast<int>(std::floor(px(r.y0, h))) - 2, 0, h),
          std::clamp(static_cast<int>(std::ceil(px(r.x1, w))) + 2, 0, w),
          std::clamp(static_cast<int>(std::ceil(px(r.y1, h))) + 2, 0, h)};
}

GLint U(GLuint prog, const char* name) { return glGetUniformLocation(prog, name); }

/// Builds the lit program for a shadow mode (0 none, 1 hard, 2 soft), with or without a texture,
/// for meshes with normals per vertex or one normal (`flat`).
GLuint BuildMeshProgram(int mode, bool textured, bool flat, std::string* error) {
  std::string defines;
  if (mode) defines += "#define SHADOWS " + std::to_string(mode) + "\n";
  if (textured) defines += "#define TEXTURED\n";
  if (flat) defines += "#define FLAT\n";
  const std::string vs = defines + shaders::kMeshVS, fs = defines + shaders::kMeshFS;
  return RenderContext::CompileProgram(vs.c_str(), fs.c_str(), error);
}

void BindMeshProgram(MeshProgram& p, GLuint id) {
  p.id = id;
  p.viewProj = U(id, "uViewProj");
  p.lightVP = U(id, "uLightVP");
  p.normalOffset = U(id, "uNormalOffset");
  p.tex = U(id, "uTex");
  p.toLight = U(id, "uToLight");
  p.lightColor = U(id, "uLightColor");
  p.ambSky = U(id, "uAmbSky");
  p.ambGround = U(id, "uAmbGround");
  p.camPos = U(id, "uCamPos");
  p.shadowStrength = U(id, "uShadowStrength");
  p.texel = U(id, "uTexel");
  p.shadowMap = U(id, "uShadowMap");
}

/// The lit program for a shadow mode, texture and kind of normals, built the first time it is
/// asked for; its id is 0 when that build failed.
const MeshProgram& Program(int mode, bool textured, bool flat) {
  auto& s = S();
  MeshProgram& p = s.meshPrograms[mode][textured ? 1 : 0][flat ? 1 : 0];
  bool& tried = s.meshProgramTried[mode][textured ? 1 : 0][flat ? 1 : 0];
  if (!tried) {
    tried = true;
    std::string err;
    const GLuint id = BuildMeshProgram(mode, textured, flat, &err);
    if (id) BindMeshProgram(p, id);
    else Log::Error("Renderer: shader build failed (drawn without its shadows or texture): " + err);
  }
  return p;
}

/// The lit programs of one camera's pass: each is bound, and its uniforms set, when a draw first
/// needs it.
class LitPrograms {
 public:
  explicit LitPrograms(const ScenePlan& plan) : plan_(plan) {}
  /// Another program was bound in between: the next Use binds its own again.
  void Forget() { bound_ = nullptr; }

  /// Binds the program for the shadow mode (0 none, 1 hard, 2 soft), texture and normals.
  void Use(int mode, bool textured, bool flat) {
    auto& s = S();
    const MeshProgram* p = &Program(mode, textured, flat);
    if (!p->id) p = &Program(0, false, false);  // its build failed (logged once): drawn without
    if (p == bound_) return;
    glUseProgram(p->id);
    bound_ = p;
    const size_t index = static_cast<size_t>(p - &s.meshPrograms[0][0][0]);
    if (ready_[index]) return;
    ready_[index] = true;
    const Light* light = plan_.light;
    const Vector3 toLight = light ? -glm::normalize(light->direction()) : Vector3{0.f, 1.f, 0.f};
    const Color lc = light ? light->color() : Color::black();
    const float li = light ? light->intensity() : 0.f;
    const Vector3 sky = ToVec3(RenderSettings::ambientSkyColor) * RenderSettings::ambientIntensity;
    const Vector3 ground = ToVec3(RenderSettings::ambientGroundColor) * RenderSettings::ambientIntensity;
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &plan_.vp[0][0]);
    glUniformMatrix4fv(p->lightVP, 1, GL_FALSE, &plan_.lightVP[0][0]);
    glUniform3f(p->toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p->lightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(p->ambSky, sky.x, sky.y, sky.z);
    glUniform3f(p->ambGround, ground.x, ground.y, ground.z);
    glUniform3f(p->camPos, plan_.camPos.x, plan_.camPos.y, plan_.camPos.z);
    glUniform1f(p->shadowStrength, light ? light->shadowStrength() : 0.f);
    glUniform1f(p->texel, plan_.texel);
    glUniform1i(p->tex, 0);
    glUniform1i(p->shadowMap, 1);
    // Normal offset of about one and a half shadow texels.
    glUniform1f(p->normalOffset, plan_.worldTexel * 1.5f);
  }

 private:
  const ScenePlan& plan_;
  const MeshProgram* bound_ = nullptr;
  bool ready_[12] = {};
};

/// The ground's grid (GroundGrid) cell by cell, each cell once: the cells that meet the shadows'
/// area with the lookups (`lookupsEverywhere`: all of them), the rest without, and none of those
/// wholly inside `covered` (marked nearest: every pixel of theirs would fail the depth test).
/// Outside the area the lookups find no shadow, so either program gives a cell the same colour.
template <class Draw>
void DrawGroundCells(const Group& g, int shadowMode, bool lookupsEverywhere, const PixelRect* area,
                     const std::vector<std::array<float, 4>>& covered, int targetW, int targetH, Draw&& draw) {
  auto& s = S();
  const auto& all = s.groundGrid->indices();
  std::array<std::vector<uint32_t>, 2> parts;  // with the lookups, without
  auto px = [](int k, int n, int size) {
    return (kGridReach * (2.f * static_cast<float>(k) / static_cast<float>(n) - 1.f) + 1.f) * 0.5f *
           static_cast<float>(size);
  };
  constexpr float kEdge = 0.01f;  // a cell must lie this far inside a covered rectangle (pixels)
  for (int j = 0; j < kGridRows; ++j) {
    const float y0 = px(j, kGridRows, targetH), y1 = px(j + 1, kGridRows, targetH);
    for (int i = 0; i < kGridColumns; ++i) {
      const float x0 = px(i, kGridColumns, targetW), x1 = px(i + 1, kGridColumns, targetW);
      const bool hidden = std::any_of(covered.begin(), covered.end(), [&](const std::array<float, 4>& c) {
        return x0 >= c[0] + kEdge && y0 >= c[1] + kEdge && x1 <= c[2] - kEdge && y1 <= c[3] - kEdge;
      });
      if (hidden) continue;
      const bool lookups = shadowMode && (lookupsEverywhere || (area && x0 < static_cast<float>(area->x1) &&
                                                                 static_cast<float>(area->x0) < x1 &&
                                                                 y0 < static_cast<float>(area->y1) &&
                                                                 static_cast<float>(area->y0) < y1));
      const auto first = all.begin() + static_cast<std::ptrdiff_t>((j * kGridColumns + i) * 6);
      auto& part = parts[lookups ? 0 : 1];
      part.insert(part.end(), first, first + 6);
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (parts[k].empty()) continue;
    MeshPtr& mesh = s.groundCells[k];
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (s.groundCellsRevision[k] != s.groundGrid->revision() || mesh->indices() != parts[k]) {
      mesh->Set(s.groundGrid->vertices(), std::move(parts[k]));
      s.groundCellsRevision[k] = s.groundGrid->revision();
    }
    Group cells = g;
    cells.mesh = mesh.get();
    draw(cells, k == 0 ? shadowMode : 0);
  }
}

/// The opaque meshes, smallest first. With shadows, what lies outside the shadows' reach on screen
/// is drawn by the program without the lookups (the same colour there: nothing shades it).
void OpaquePass(const ScenePlan& plan, LitPrograms& programs, GLuint shadowTex, int targetW, int targetH,
                const std::vector<std::array<float, 4>>& covered) {
  auto& s = S();
  const int shadowMode = plan.shadowMode;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the Z flip mirrors the left-handed world's clockwise front faces
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMode ? shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);

  auto draw = [&](const Group& g, int mode) {
    const bool flat = g.mesh == s.groundGrid.get() || g.mesh == s.groundCells[0].get() || g.mesh == s.groundCells[1].get();
    programs.Use(mode, g.texture != 0, flat);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    DrawGroup(g);
    if (shadowMode && !mode) ++s.stats.drawsWithoutLookups;
  };
  const PixelRect area = ToPixels(plan.shadowArea, targetW, targetH);
  const bool nowhere = plan.shadowArea.none() || area.empty();
  // The target outside the area, in up to four pieces: below, above, left, right.
  const PixelRect outside[4] = {{0, 0, targetW, area.y0},
                                {0, area.y1, targetW, targetH},
                                {0, area.y0, area.x0, area.y1},
                                {area.x1, area.y0, targetW, area.y1}};
  for (size_t i = 0; i < plan.opaqueGroups.size(); ++i) {
    const Group& g = plan.opaqueGroups[i];
    const NdcRect& bounds = plan.groupAreas.size() == plan.opaqueGroups.size() ? plan.groupAreas[i] : NdcRect{};
    if (g.mesh == s.groundGrid.get()) {
      const bool everywhere = bounds.Inside(plan.shadowArea);
      const bool none = nowhere || bounds.Disjoint(plan.shadowArea);
      DrawGroundCells(g, shadowMode, everywhere, none ? nullptr : &area, covered, targetW, targetH, draw);
      continue;
    }
    if (!shadowMode || bounds.Inside(plan.shadowArea)) {
      draw(g, shadowMode);
    } else if (nowhere || bounds.Disjoint(plan.shadowArea)) {
      draw(g, 0);
    } else {
      const PixelRect mine = ToPixels(bounds, targetW, targetH);
      glEnable(GL_SCISSOR_TEST);
      glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
      draw(g, shadowMode);
      for (const PixelRect& r : outside) {
        if (r.empty() || r.x1 <= mine.x0 || mine.x1 <= r.x0 || r.y1 <= mine.y0 || mine.y1 <= r.y0) continue;
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        draw(g, 0);
      }
      glDisable(GL_SCISSOR_TEST);
    }
  }
}

/// Transparent meshes, far to near, blended over what is drawn.
void TransparentPass(const ScenePlan& plan, LitPrograms& programs) {
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const Group& g : plan.transparentGroups) {
    programs.Use(plan.shadowMode, g.texture != 0, false);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    DrawGroup(g);
  }
}

/// Sprites and particles as camera quads, by sorting order, then far to near; blending stays on.
void QuadPass(Camera& cam, const ScenePlan& plan) {
  auto& s = S();
  const Vector3 camPos = plan.camPos;
  struct Item {
    int order;
    float dist;
    Component* c;
  };
  std::vector<Item> items;
  for (auto* sr : plan.lists.sprites)
    items.push_back({sr->sortingOrder(), glm::length(sr->transform()->position() - camPos), sr});
  for (auto* ps : plan.lists.particles) items.push_back({0, glm::length(ps->transform()->position() - camPos), ps});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.dist > b.dist; });
  if (items.empty()) return;
  glDisable(GL_CULL_FACE);
  glUseProgram(s.quad.id);
  glUniformMatrix4fv(s.quad.viewProj, 1, GL_FALSE, &plan.vp[0][0]);
  glUniform1i(s.quad.tex, 0);
  Vector3 camRight = cam.transform()->right(), camUp = cam.transform()->up();
  // A quad wholly outside the view, or behind a ground that covers it, changes no pixel.
  const Frustum view(plan.vp);
  auto hidden = [&](const Vector3& centre, const Vector3& right, const Vector3& up) {
    const Vector3 reach = glm::abs(right) + glm::abs(up);
    const Vector3 lo = centre - reach, hi = centre + reach;
    return !view.Touches(lo, hi) || plan.ground.HidesBox(lo, hi);
  };
  auto& v = s.quadScratch;
  for (auto& it : items) {
    v.clear();
    if (auto* sr = As<SpriteRenderer>(it.c)) {
      const Sprite& sp = *sr->sprite();
      Vector2 size = sp.size();
      Transform* tr = sr->transform();
      Vector3 scale = tr->lossyScale();
      Vector3 right = (sr->billboard() ? camRight : tr->right()) * (size.x * scale.x * 0.5f);
      Vector3 up = (sr->billboard() ? camUp : tr->up()) * (size.y * scale.y * 0.5f);
      Vector3 centre = tr->position() - right * ((sp.pivot.x - 0.5f) * 2.f) - up * ((sp.pivot.y - 0.5f) * 2.f);
      Vector4 uv = sp.uv;
      if (sr->flipX()) std::swap(uv.x, uv.z);
      if (sr->flipY()) std::swap(uv.y, uv.w);
      if (hidden(centre, right, up)) continue;
      PushQuad(v, centre, right, up, uv, sr->color());
      DrawQuads(s.quad, v, sp.texture ? sp.texture->glHandle() : 0, sr->additive());
      ++s.stats.sprites;
    } else if (auto* ps = As<ParticleSystem>(it.c)) {
      Matrix4x4 local = ps->worldSpace ? Matrix4x4(1.f) : ps->transform()->localToWorldMatrix();
      Vector4 uv = ps->sprite ? ps->sprite->uv : Vector4{0.f, 0.f, 1.f, 1.f};
      for (const Particle& pt : ps->particles()) {
        float half = ps->SizeOf(pt) * 0.5f;
        float a = glm::radians(pt.rotation);
        Vector3 r = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
        Vector3 u = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
        const Vector3 centre = Vector3(local * Vector4(pt.position, 1.f));
        if (hidden(centre, r, u)) continue;
        PushQuad(v, centre, r, u, uv, ps->ColorOf(pt));
      }
      const TexturePtr& t = ps->sprite && ps->sprite->texture ? ps->sprite->texture : DefaultParticleTexture();
      DrawQuads(s.quad, v, t->glHandle(), ps->additive);
      s.stats.particles += ps->particleCount();
    }
  }
}

/// The shadow mode the first shadowed view will draw with: the main light's, or soft (what a light
/// casts unless told otherwise) while its shadows are off.
int PrewarmMode() {
  const Light* light = Light::main();
  return light && light->shadows() == LightShadows::Hard ? 1 : 2;
}

/// llvmpipe builds a program's code for a set of draw states at the first draw that uses them
/// (about 35 ms for the shadowed view's on two cores): a triangle of no area is drawn once with
/// each of them in the first lit view of a context, so that the first win or lose view does not
/// stall. Nothing is shaded. Without `programs`: the light's depth pass (its own target, before
/// the camera's is bound); else the lit programs in the opaque pass's state.
void Prewarm(LitPrograms* programs) {
  auto& s = S();
  if (!s.prewarmMesh) s.prewarmMesh = std::make_shared<Mesh>(std::vector<Vertex>(3), std::vector<uint32_t>{0, 1, 2});
  const Group tiny{s.prewarmMesh.get(), 0, 0, 1, 0};
  const RenderStats kept = s.stats;
  if (!programs) {
    EnsureShadowMap();
    ShadowPass(s.shadowFbo, false, {tiny}, Matrix4x4(1.f));
  } else {
    const int mode = PrewarmMode();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const auto& [m, flat] : {std::pair{mode, false}, std::pair{0, true}, std::pair{mode, true}}) {
      programs->Use(m, false, flat);
      DrawGroup(tiny);
    }
    programs->Forget();
  }
  s.stats = kept;
}

void DrawScene(Camera& cam, int targetW, int targetH) {
  ScenePlan plan;
  PlanOpaque(cam, targetH, plan);
  PlanShadow(cam, plan);
  PlanTransparent(plan);
  PassTimes::Mark("plan");
  const GLuint shadowTex = ShadowPasses(plan);
  // Once a context, in its first view with a light and something lit to draw.
  const bool prewarm = S().prewarmed != RenderContext::generation() && !cam.targetTexture() && plan.light &&
                       !S().instances.empty();
  if (prewarm) Prewarm(nullptr);
  PassTimes::Mark("shadow map");
  // The backdrop, drawn without blending wherever the opaque meshes leave the far plane, sets
  // every other pixel as a ground over the whole view does.
  const bool backdrop = cam.clearFlags() == CameraClearFlags::SolidColor && cam.hasBackdrop() && !plan.groundCovers;
  BeginCameraTarget(cam, targetW, targetH, plan.groundCovers || backdrop);
  std::vector<std::array<float, 4>> covered;
  if (!cam.targetTexture() && cam.clearFlags() != CameraClearFlags::Nothing) {
    DepthCover(targetW, targetH);
    covered = CoveredRects(targetW, targetH);
  }
  PassTimes::Mark("clear");
  LitPrograms programs(plan);
  if (prewarm) {
    Prewarm(&programs);
    S().prewarmed = RenderContext::generation();
  }
  OpaquePass(plan, programs, shadowTex, targetW, targetH, covered);
  PassTimes::Mark("opaque");
  // The backdrop goes behind what is drawn: only the pixels nothing covers are shaded.
  if (backdrop) {
    DrawBackdrop(cam.backdrop());
    programs.Forget();
    PassTimes::Mark("backdrop");
  }
  TransparentPass(plan, programs);
  PassTimes::Mark("transparent");
  QuadPass(cam, plan);
  PassTimes::Mark("sprites");
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glUseProgram(0);
}

/// The frame's pixels the interface's opaque fills leave uncovered, as rectangles (x0, y0, x1, y1,
/// y up). A pixel counts as covered only when it lies wholly inside a fill: its centre is then
/// inside, and the fill, drawn without blending after the scene, sets it whatever lay below.
std::vector<std::array<int, 4>> UncoveredPieces(int w, int h, const std::vector<Renderer::ScreenRect>& cover) {
  std::vector<std::array<int, 4>> inner;
  for (const Renderer::ScreenRect& r : cover) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x))), y0 = std::max(0, static_cast<int>(std::ceil(r.y)));
    const int x1 = std::min(w, static_cast<int>(std::floor(r.x + r.width)));
    const int y1 = std::min(h, static_cast<int>(std::floor(r.y + r.height)));
    if (x1 > x0 && y1 > y0) inner.push_back({x0, y0, x1, y1});
  }
  std::vector<int> ys{0, h};
  for (const auto& r : inner) ys.insert(ys.end(), {r[1], r[3]});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Band by band (between consecutive edges every rectangle either spans the band or misses it),
  // the gaps between the covered spans.
  std::vector<std::array<int, 4>> pieces;
  std::vector<std::pair<int, int>> spans;
  for (size_t b = 0; b + 1 < ys.size(); ++b) {
    const int ya = ys[b], yb = ys[b + 1];
    spans.clear();
    for (const auto& r : inner)
      if (r[1] <= ya && r[3] >= yb) spans.emplace_back(r[0], r[2]);
    std::sort(spans.begin(), spans.end());
    int x = 0;
    for (const auto& [sa, sb] : spans) {
      if (sa > x) pieces.push_back({x, ya, sa, yb});
      x = std::max(x, sb);
    }
    if (x < w) pieces.push_back({x, ya, w, yb});
  }
  return pieces;
}

/// The scene drawn below the frame's size, scaled up (linear filter) into the frame where the
/// interface does not hide it. False when the caller should blit the whole frame instead: when
/// the interface hides little (the driver's blit is no slower per pixel) or the program cannot
/// be built. Both give the same pixels.
bool ScaleUpScene() {
  auto& s = S();
  const std::vector<std::array<int, 4>> pieces = UncoveredPieces(s.frameW, s.frameH, s.cover);
  int64_t area = 0;
  for (const auto& p : pieces) area += static_cast<int64_t>(p[2] - p[0]) * (p[3] - p[1]);
  if (area * 10 > static_cast<int64_t>(s.frameW) * s.frameH * 9) return false;
  if (!s.scaleUp.id) {
    if (s.scaleUpFrameToUV == -2) return false;  // its build failed once: not tried every frame
    std::string err;
    const std::string fs = std::string("#define SCALE_UP\n") + shaders::kQuadFS;
    const GLuint id = RenderContext::CompileProgram(shaders::kQuadVS, fs.c_str(), &err);
    if (!id) {
      Log::Error("Renderer: the scale-up program failed, the scene is blitted: " + err);
      s.scaleUpFrameToUV = -2;
      return false;
    }
    s.scaleUp = {id, U(id, "uViewProj"), U(id, "uTex"), U(id, "uAdditive")};
    s.scaleUpFrameToUV = U(id, "uFrameToUV");
  }
  s.stats.scaledPixels = area;
  auto& v = s.quadScratch;
  v.clear();
  const Vector4 white{1.f};
  for (const auto& p : pieces) {
    const float x0 = static_cast<float>(p[0]), y0 = static_cast<float>(p[1]);
    const float x1 = static_cast<float>(p[2]), y1 = static_cast<float>(p[3]);
    const QuadVertex a{{x0, y0, 0.f}, {0.f, 0.f}, white}, b{{x1, y0, 0.f}, {0.f, 0.f}, white};
    const QuadVertex c{{x1, y1, 0.f}, {0.f, 0.f}, white}, d{{x0, y1, 0.f}, {0.f, 0.f}, white};
    v.insert(v.end(), {a, b, c, a, c, d});
  }
  RenderContext::BindFrameTarget();
  if (v.empty()) return true;
  const Matrix4x4 pixels = glm::ortho(0.f, static_cast<float>(s.frameW), 0.f, static_cast<float>(s.frameH), -1.f, 1.f);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(s.scaleUp.id);
  glUniformMatrix4fv(s.scaleUp.viewProj, 1, GL_FALSE, &pixels[0][0]);
  glUniform2f(s.scaleUpFrameToUV, 1.f / static_cast<float>(s.frameW), 1.f / static_cast<float>(s.frameH));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.sceneColor);
  glBindVertexArray(s.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(QuadVertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++s.stats.drawCalls;
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
  return true;
}

/// The interface's dimmer over the scene drawn below the frame's size, before it is scaled up: a
/// blend over a quarter of the pixels at half the size, the same picture but for rounding (the
/// linear filter and the blend are both affine in the colours).
void DimScene(int w, int h) {
  auto& s = S();
  if (s.dim[3] <= 0.f || !s.quadPlain.id) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glUseProgram(s.quadPlain.id);
  const Matrix4x4 clip(1.f);
  glUniformMatrix4fv(s.quadPlain.viewProj, 1, GL_FALSE, &clip[0][0]);
  auto& v = s.quadScratch;
  v.clear();
  const Vector4 c{s.dim[0], s.dim[1], s.dim[2], s.dim[3]};
  const QuadVertex p0{{-1.f, -1.f, 0.f}, {0.f, 0.f}, c}, p1{{1.f, -1.f, 0.f}, {1.f, 0.f}, c};
  const QuadVertex p2{{1.f, 1.f, 0.f}, {1.f, 1.f}, c}, p3{{-1.f, 1.f, 0.f}, {0.f, 1.f}, c};
  v.insert(v.end(), {p0, p1, p2, p0, p2, p3});
  DrawQuads(s.quadPlain, v, 0, false);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  s.stats.dimApplied = true;
}

/// The frame as it starts: the main camera's background, depth cleared.
void ClearFrame() {
  auto& s = S();
  RenderContext::BindFrameTarget();
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor() : Color::black();
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  s.frameCleared = true;
}

}  // namespace

bool Renderer::Init() {
  auto& s = S();
  if (s.ready) return true;
  if (!RenderContext::available()) {
    Log::Error("Renderer: no GL context");
    return false;
  }
  std::string err;
  // The plain lit program is built now, so that a context that cannot build it fails here; the
  // other lit programs are built when first drawn with (most scenes need two of the six).
  const GLuint mp = BuildMeshProgram(0, false, false, &err);
  const GLuint dp = mp ? RenderContext::CompileProgram(shaders::kDepthVS, shaders::kDepthFS, &err) : 0;
  const GLuint qp = dp ? RenderContext::CompileProgram(shaders::kQuadVS, shaders::kQuadFS, &err) : 0;
  const std::string plainFS = std::string("#define PLAIN\n") + shaders::kQuadFS;
  const GLuint qpp = qp ? RenderContext::CompileProgram(shaders::kQuadVS, plainFS.c_str(), &err) : 0;
  if (!qpp) {
    Log::Error("Renderer: shader build failed: " + err);
    for (GLuint id : {mp, dp, qp})
      if (id) glDeleteProgram(id);
    return false;
  }
  BindMeshProgram(s.meshPrograms[0][0][0], mp);
  s.meshProgramTried[0][0][0] = true;
  s.depthProg = dp;
  s.depthLightVP = U(dp, "uLightVP");
  glGenBuffers(1, &s.instanceVbo);
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string rn = rendererName ? rendererName : "";
  s.softwareRaster = rn.find("llvmpipe") != std::string::npos || rn.find("softpipe") != std::string::npos ||
                     rn.find("SWR") != std::string::npos;
  for (auto [p, id] : {std::pair{&s.quad, qp}, std::pair{&s.quadPlain, qpp}})
    *p = {id, U(id, "uViewProj"), U(id, "uTex"), U(id, "uAdditive")};
  glGenVertexArrays(1, &s.quadVao);
  glGenBuffers(1, &s.quadVbo);
  glBindVertexArray(s.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
  s.ready = true;
  return true;
}

void Renderer::Shutdown() {
  auto& s = S();
  for (int id : s.systemIds) Engine::RemoveSystem(id);
  s.systemIds.clear();
  if (!s.ready) return;
  if (RenderContext::available()) {
    DeleteFrameTarget();
    DeleteShadowMaps();
    for (auto& byMode : s.meshPrograms)
      for (auto& byTexture : byMode)
        for (MeshProgram& p : byTexture)
          if (p.id) glDeleteProgram(p.id);
    glDeleteProgram(s.depthProg);
    glDeleteBuffers(1, &s.instanceVbo);
    glDeleteProgram(s.quad.id);
    glDeleteProgram(s.quadPlain.id);
    if (s.scaleUp.id) glDeleteProgram(s.scaleUp.id);
    glDeleteVertexArrays(1, &s.quadVao);
    glDeleteBuffers(1, &s.quadVbo);
  }
  s = State{};
}

bool Renderer::initialized() { return S().ready; }

void Renderer::Install() {
  auto& s = S();
  for (int id : s.systemIds) Engine::RemoveSystem(id);
  s.systemIds.clear();
  s.systemIds.push_back(Engine::AddSystem(FramePhase::Render, [] { BeginFrame(); }, -1000));
  s.systemIds.push_back(Engine::AddSystem(FramePhase::Render, [] { DrawCameras(); }, 0));
}

bool Renderer::ConsumeFrameDrawn() {
  bool d = S().frameDrawn;
  S().frameDrawn = false;
  return d;
}

void RenderContext::BindFrameTarget() {
  auto& s = S();
  if (!available_ || !s.ready) return;
  EnsureFrameTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, s.direct ? 0 : s.msFbo);
  glViewport(0, 0, s.frameW, s.frameH);
}

void Renderer::BeginFrame() {
  auto& s = S();
  if (!s.ready || !RenderContext::available()) return;
  PassTimes::Mark("present+update");
  PassTimes::EndFrame();
  s.stats = RenderStats{};
  s.cacheUsedThisFrame = false;
  s.coverWhole = false;
  s.cover.clear();
  std::fill(std::begin(s.dim), std::end(s.dim), 0.f);
  RenderContext::BindFrameTarget();
  s.stats.msaaSamples = s.frameSamples;
  // The frame is cleared when the cameras are drawn, and only when they do not cover it anyway:
  // a scene drawn below the frame's size is scaled up over every pixel of it, and a first screen
  // camera that clears to its colour clears the whole frame itself.
  s.frameCleared = false;
}

void Renderer::DrawCameras() {
  auto& s = S();
  if (!s.ready || !RenderContext::available()) return;
  s.frameDrawn = true;
  Texture::ReleaseIdle();  // pictures no screen shows any more (icons) leave GL
  auto cams = Camera::allCameras();
  for (Camera* c : cams)
    if (c->targetTexture()) RenderCamera(*c);
  s.stats.sceneCovered = s.coverWhole;
  if (s.coverWhole && !s.frameCleared) ClearFrame();
  if (!s.coverWhole) {
    int w = 0, h = 0;
    ChooseSceneSize(w, h);
    s.sceneScaled = (w != s.frameW || h != s.frameH) && EnsureSceneTarget(w, h);
    if (!s.sceneScaled) w = s.frameW, h = s.frameH;
    const auto firstScreen = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture(); });
    const bool cameraClears = firstScreen != cams.end() && (*firstScreen)->clearFlags() == CameraClearFlags::SolidColor;
    if (!s.sceneScaled && !s.frameCleared && !cameraClears) ClearFrame();
    s.stats.sceneWidth = w;
    s.stats.sceneHeight = h;
    if (s.sceneScaled && !cameraClears) {
      // As the frame starts: the main camera's background, for cameras that do not clear.
      glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
      Camera* main = Camera::main();
      const Color bg = main ? main->backgroundColor() : Color::black();
      glClearColor(bg.r, bg.g, bg.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cams)
      if (!c->targetTexture()) DrawScene(*c, w, h);
    if (s.sceneScaled) {
      DimScene(w, h);
      if (!ScaleUpScene()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.direct ? 0 : s.msFbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, s.frameW, s.frameH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        s.stats.scaledPixels = static_cast<int64_t>(s.frameW) * s.frameH;
      }
      s.sceneScaled = false;
      PassTimes::Mark("scale up");
    }
  }
  RenderContext::BindFrameTarget();
  s.frameHasPicture = true;
  s.presented = false;
}

bool Renderer::RenderCamera(Camera& camera) {
  auto& s = S();
  if (!s.ready || !RenderContext::available() || !camera.targetTexture()) return false;
  if (!camera.targetTexture()->Bind()) {
    Log::Error("Renderer: a camera's target texture is incomplete");
    return false;
  }
  DrawScene(camera, camera.targetTexture()->width(), camera.targetTexture()->height());
  RenderContext::BindFrameTarget();
  return true;
}

static void Resolve() {
  auto& s = S();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
  glBlitFramebuffer(0, 0, s.frameW, s.frameH, 0, 0, s.frameW, s.frameH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

static std::vector<uint8_t> ReadBound(int w, int h) {
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  return raw;
}

void Renderer::PresentToScreen(bool keepCopy) {
  auto& s = S();
  if (!s.ready || !RenderContext::available()) return;
  PassTimes::Mark("interface");
  if (s.direct) {
    if (keepCopy && s.frameHasPicture) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      s.captured = ReadBound(s.frameW, s.frameH);
    } else {
      s.captured.clear();
    }
    s.presented = true;
    return;
  }
  if (!s.msFbo) return;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int w = RenderContext::drawableWidth(), h = RenderContext::drawableHeight();
  glBlitFramebuffer(0, 0, s.frameW, s.frameH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Renderer::ReadFrame(int& width, int& height) {
  auto& s = S();
  width = height = 0;
  std::vector<uint8_t> out;
  if (!s.ready || !RenderContext::available() || !s.frameHasPicture) return out;
  std::vector<uint8_t> raw;
  if (s.direct) {
    if (s.presented) {
      raw = s.captured;  // the back buffer is undefined after the swap
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      raw = ReadBound(s.frameW, s.frameH);
    }
  } else {
    if (!s.msFbo) return out;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
    raw = ReadBound(s.frameW, s.frameH);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (raw.size() != static_cast<size_t>(s.frameW) * s.frameH * 4) return out;
  width = s.frameW;
  height = s.frameH;
  out.resize(raw.size());
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.begin() + static_cast<long>((height - 1 - y) * row), row, out.begin() + static_cast<long>(y * row));
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window shows no alpha
  return out;
}

bool Renderer::SaveFramePNG(const std::string& path) {
  int w = 0, h = 0;
  auto px = ReadFrame(w, h);
  if (px.empty()) {
    Log::Error("screenshot: no frame was drawn, nothing written to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

void Renderer::SetScreenCover(bool whole, std::vector<ScreenRect> rects) {
  auto& s = S();
  s.coverWhole = whole;
  s.cover = std::move(rects);
}

void Renderer::SetScreenDim(float r, float g, float b, float a) {
  auto& s = S();
  s.dim[0] = r;
  s.dim[1] = g;
  s.dim[2] = b;
  s.dim[3] = a;
}

const RenderStats& Renderer::stats() { return S().stats; }

}  // namespace engine
