#include "engine/ui/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui::detail {

namespace {

// The glyph atlas: rows of glyphs wrap at the width; the height starts small and doubles as the
// rows fill it, up to the width. Texture coordinates scale by powers of two, so a glyph samples
// the same in any height.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasFirstHeight = 64;
constexpr int kAtlasMaxHeight = 1024;
constexpr int kMaxGlyphPixels = 200;

struct Vertex {
  float x, y;        // drawable pixels, y up
  float u, v;
  uint8_t rgba[4];
  float lx, ly;      // position from the shape's centre, pixels
  float hw, hh;      // shape half size, pixels
  float radius, thickness;
  float kind, radialAmount, radialStart, clockwise;
};

// What a quad's pixels need, as a fragment program of only that work: llvmpipe runs every branch
// of a shader for every pixel, so one program for all shapes made a dimmer or a card's middle pay
// for rounded corners, rings and radial cuts.
enum Variant : uint8_t {
  kGlyph = 1,    // alpha from the glyph atlas
  kTexture = 2,  // colour times the batch texture
  kRounded = 4,
  kCircle = 8,
  kRing = 12,
  kRadial = 16,
  kDimmed = 32,   // under dimmers applied before it was drawn: their colour mixed in
  kDimFill = 64,  // the one pass of several dimmers: the colour of them all, from a uniform
};
constexpr uint8_t kShapeBits = 12;
constexpr size_t kVariants = 128;

// Full-screen dimmers (translucent plain fills over the whole drawable) are each a blend over
// every pixel. A frame's dimmers are drawn as one pass: the first carries them all, and what lies
// between them is drawn with the later ones mixed in, which gives the same colours, as blending
// is affine in them. When the scene is drawn below the frame's size, that pass is made over the
// scene before it is scaled up (a quarter of the pixels at half the size). At most this many are folded; later ones are drawn as they are.
constexpr size_t kMaxDims = 8;

/// A dimmer: straight colour and alpha, as its vertices carry them.
struct Dim {
  float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

/// `first` then `then`, as one dimmer.
Dim Compose(const Dim& first, const Dim& then) {
  const float a = 1.f - (1.f - first.a) * (1.f - then.a);
  if (a <= 0.f) return {};
  const float keep = first.a * (1.f - then.a) / a, add = then.a / a;
  return {first.r * keep + then.r * add, first.g * keep + then.g * add, first.b * keep + then.b * add, a};
}

struct Batch {
  const Texture* texture;  // null: none sampled
  bool clipped;
  Rect clip;  // drawable pixels, y up
  uint8_t variant;
  bool blend;  // off for opaque plain fills
  bool dimmer;  // a folded dimmer (see kMaxDims)
  uint8_t dimsBefore;  // folded dimmers drawn before these quads (the dimmer's own index)
  size_t firstQuad, quadCount;
};

/// Part of a quad, drawn with its own program.
struct Piece {
  Rect rect, uv;
  uint8_t variant;
};

/// One quad on its way into a batch.
struct Drawn {
  const Texture* texture;
  bool clipped;
  Rect clip;
  uint8_t variant;
  bool opaque;  // a plain fill drawn without blending
  bool dimmer;  // a folded full-screen dimmer, or a piece of it
  uint8_t dimsBefore;
  Vertex v[4];
};

struct GlyphEntry {
  int x, y;  // atlas texels of the top left corner
  int pw, ph, left, top;
};

struct Atlas {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kAtlasWidth * kAtlasFirstHeight), 0);
  int height = kAtlasFirstHeight;
  std::unordered_map<uint64_t, GlyphEntry> glyphs;
  int penX = 1, penY = 1, rowH = 0;
  bool dirty = true;
  bool grew = false;        // the height changed: coordinates handed out before it are stale
  uint64_t generation = 1;  // bumps when the atlas is cleared

  void Clear() {
    pixels.assign(static_cast<size_t>(kAtlasWidth * kAtlasFirstHeight), 0);
    pixels.shrink_to_fit();
    height = kAtlasFirstHeight;
    glyphs.clear();
    penX = penY = 1;
    rowH = 0;
    dirty = true;
    ++generation;
  }

  Rect UV(const GlyphEntry& g) const {
    const float w = kAtlasWidth, h = static_cast<float>(height);
    return {static_cast<float>(g.x) / w, static_cast<float>(g.y) / h, static_cast<float>(g.pw) / w,
            static_cast<float>(g.ph) / h};
  }

  const GlyphEntry* Get(uint32_t cp, bool bold, int px) {
    uint64_t key = (static_cast<uint64_t>(cp) << 16) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    GlyphBitmap b = Font::Get(bold).Render(cp, px);
    GlyphEntry e{0, 0, b.width, b.height, b.left, b.top};
    if (b.width > 0 && b.height > 0) {
      if (penX + b.width + 1 > kAtlasWidth) {
        penX = 1;
        penY += rowH + 1;
        rowH = 0;
      }
      if (penY + b.height + 1 > kAtlasMaxHeight) return nullptr;  // full: the caller clears and retries
      if (penY + b.height + 1 > height) {
        while (penY + b.height + 1 > height) height *= 2;
        pixels.resize(static_cast<size_t>(kAtlasWidth * height), 0);
        grew = true;
      }
      for (int y = 0; y < b.height; ++y)
        std::memcpy(&pixels[static_cast<size_t>((penY + y) * kAtlasWidth + penX)], &b.alpha[static_cast<size_t>(y * b.width)],
                    static_cast<size_t>(b.width));
      e.x = penX;
      e.y = penY;
      penX += b.width + 1;
      rowH = std::max(rowH, b.height);
      dirty = true;
    }
    return &glyphs.emplace(key, e).first->second;
  }
};

struct Program {
  GLuint id = 0;
  GLint uProj = -1, uTex = -1, uAtlas = -1, uDim = -1;
  bool failed = false;
};

struct GL {
  uint32_t generation = 0;
  Program programs[kVariants];
  GLuint vao = 0, vbo = 0, ebo = 0, atlas = 0;
  int atlasHeight = 0;  // of the atlas texture's storage
  size_t vboQuads = 0, eboQuads = 0;
  uint64_t uploadedVersion = 0;
  uint64_t atlasUploaded = 0;
};

struct State {
  Frame frame;
  std::vector<UIMesh> meshes;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  uint64_t lastHash = 0;
  uint64_t version = 0;  // of the vertices
  size_t quads = 0;
  double area = 0;  // of the quads, drawable pixels
  // Opaque plain fills on screen (drawable pixels, y up), largest first; `covered` when one of
  // them hides the whole drawable (everything before it was left out).
  std::vector<Rect> opaque;
  bool covered = false;
  // The frame's folded dimmers in drawing order, and tails[j]: those from the j-th on as one.
  std::vector<Dim> dims;
  std::vector<Dim> tails;
  bool preparedForDraw = false;
  bool splitShapes = true;
  bool cutHidden = true;
  bool foldDim = true;
  std::vector<Drawn> drawn;  // this frame's quads before batching
  Atlas atlas;
  GL gl;
};

State& S() {
  static State s;
  return s;
}

void Pack(const Color& c, uint8_t out[4]) {
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); };
  out[0] = q(c.r);
  out[1] = q(c.g);
  out[2] = q(c.b);
  out[3] = q(c.a);
}

float PixelScale() {
  int dw = RenderContext::available() ? RenderContext::drawableWidth() : 0;
  return dw > 0 ? static_cast<float>(dw) / static_cast<float>(Screen::width()) : Screen::pixelRatio();
}

// Appends one quad: `r` in local units, under matrix m (local -> window px, y up), scaled to
// drawable pixels. Returns false when the atlas ran out of room.
void EmitQuad(std::vector<Vertex>& out, const Matrix4x4& m, float ps, const Rect& r, const Rect& uv,
              const UIQuad& q, float unitsToPx) {
  Vector2 c = q.shapeRect.center();
  Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
  // uv v runs from the top: the bottom corners take the larger v.
  Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
  uint8_t rgba[4];
  Pack(q.color, rgba);
  for (int i = 0; i < 4; ++i) {
    Vector4 p = m * Vector4(corners[i].x, corners[i].y, 0.f, 1.f);
    Vertex v{};
    v.x = p.x * ps;
    v.y = p.y * ps;
    v.u = uvs[i].x;
    v.v = uvs[i].y;
    std::memcpy(v.rgba, rgba, 4);
    v.lx = (corners[i].x - c.x) * unitsToPx;
    v.ly = (corners[i].y - c.y) * unitsToPx;
    v.hw = q.shapeRect.width * 0.5f * unitsToPx;
    v.hh = q.shapeRect.height * 0.5f * unitsToPx;
    v.radius = q.radius * unitsToPx;
    v.thickness = q.thickness * unitsToPx;
    v.kind = static_cast<float>(q.kind);
    v.radialAmount = q.radialAmount;
    v.radialStart = q.radialStart;
    v.clockwise = q.radialClockwise ? 1.f : 0.f;
    out.push_back(v);
  }
}

uint8_t VariantOf(const UIQuad& q, const Texture* tex) {
  if (q.kind == QuadKind::Glyph) return kGlyph;
  uint8_t v = tex ? kTexture : 0;
  switch (q.kind) {
    case QuadKind::RoundedRect: v |= kRounded; break;
    case QuadKind::Circle: v |= kCircle; break;
    case QuadKind::Ring: v |= kRing; break;
    default: break;
  }
  if (q.radialAmount < 1.f) v |= kRadial;
  return v;
}

/// The texture coordinates of `part`, a piece of `whole` drawn with `uv` (v from the top).
Rect SubUV(const Rect& whole, const Rect& uv, const Rect& part) {
  return {uv.x + (part.x - whole.x) / whole.width * uv.width,
          uv.y + (whole.yMax() - part.yMax()) / whole.height * uv.height, part.width / whole.width * uv.width,
          part.height / whole.height * uv.height};
}

/// A rounded rectangle as bands: the corner rows and a pixel along each side keep the shape's
/// program, the middle (where its coverage is whole) is a plain fill. The same pixels as one quad.
size_t SplitShape(const UIQuad& q, uint8_t variant, float unitsToPx, bool split, Piece out[5]) {
  const Rect& s = q.shapeRect;
  const float px = 1.f / unitsToPx;
  const float e = std::max(q.radius, px);
  if (!split || (variant & (kShapeBits | kRadial)) != kRounded || s.height <= 2.f * e || s.width <= 2.f * px) {
    out[0] = {q.rect, q.uv, variant};
    return 1;
  }
  const uint8_t plain = variant & static_cast<uint8_t>(~kShapeBits);
  const float midY = s.y + e, midH = s.height - 2.f * e;
  const Piece parts[5] = {{{s.x, s.y, s.width, e}, {}, variant},
                          {{s.x, midY, px, midH}, {}, variant},
                          {{s.x + px, midY, s.width - 2.f * px, midH}, {}, plain},
                          {{s.xMax() - px, midY, px, midH}, {}, variant},
                          {{s.x, s.yMax() - e, s.width, e}, {}, variant}};
  size_t n = 0;
  for (const Piece& p : parts) {
    const float x0 = std::max(p.rect.x, q.rect.x), x1 = std::min(p.rect.xMax(), q.rect.xMax());
    const float y0 = std::max(p.rect.y, q.rect.y), y1 = std::min(p.rect.yMax(), q.rect.yMax());
    if (x1 <= x0 || y1 <= y0) continue;
    Rect r{x0, y0, x1 - x0, y1 - y0};
    out[n++] = {r, SubUV(q.rect, q.uv, r), p.variant};
  }
  return n;
}

/// The drawable rectangle of a local one under an unrotated matrix; false when it is turned.
bool ScreenRectOf(const Matrix4x4& m, float ps, const Rect& r, Rect& out) {
  if (m[0][1] != 0.f || m[1][0] != 0.f) return false;
  Vector4 a = m * Vector4(r.xMin(), r.yMin(), 0.f, 1.f), b = m * Vector4(r.xMax(), r.yMax(), 0.f, 1.f);
  float x0 = std::min(a.x, b.x) * ps, x1 = std::max(a.x, b.x) * ps;
  float y0 = std::min(a.y, b.y) * ps, y1 = std::max(a.y, b.y) * ps;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), x1 = std::min(a.xMax(), b.xMax());
  float y0 = std::max(a.y, b.y), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A picture that no pixel of the drawable shows: outside the screen or its clip (the scissor's
// box, a pixel wider). A scrolled-away page of icons is not drawn, and its textures need not be
// in GL (packed textures leave when no frame uses them).
bool OutOfSight(const DrawItem& item, const Rect& clip, float ps, const Rect& r, float dw, float dh) {
  Rect onScreen;
  if (!ScreenRectOf(item.matrix, ps, r, onScreen)) return false;
  Rect seen = Intersect(onScreen, {0.f, 0.f, dw, dh});
  if (item.clipped) {
    const float x0 = std::floor(clip.x) - 1.f, y0 = std::floor(clip.y) - 1.f;
    seen = Intersect(seen, {x0, y0, std::ceil(clip.xMax()) + 1.f - x0, std::ceil(clip.yMax()) + 1.f - y0});
  }
  return seen.width <= 0.f || seen.height <= 0.f;
}

/// A quad over every pixel of the drawable, its clip letting all of them through.
bool WholeDrawable(const DrawItem& item, const Rect& clip, float ps, const Rect& r, float dw, float dh) {
  Rect onScreen;
  if (!ScreenRectOf(item.matrix, ps, r, onScreen)) return false;
  if (item.clipped) onScreen = Intersect(onScreen, clip);
  return onScreen.x <= 0.f && onScreen.y <= 0.f && onScreen.xMax() >= dw && onScreen.yMax() >= dh;
}

// Opaque fills smaller than this (drawable pixels) are not worth telling the scene about.
constexpr float kMinOpaqueArea = 48.f * 48.f;
constexpr size_t kMaxOpaqueRects = 8;
// A fill cut around more pieces than this is drawn whole (a few strips stay cheaper than many).
constexpr size_t kMaxCutPieces = 16;

/// A rectangle of drawable pixels by its edges, which cut pieces share exactly (no x + width).
struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The pixels a scissor set for `clip` lets through (the rounding Draw uses).
Rect ScissorOf(const Rect& clip) {
  return {std::floor(clip.x), std::floor(clip.y), std::ceil(clip.width), std::ceil(clip.height)};
}

bool Contains(const Box& outer, const Box& inner) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

bool Overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

/// The box an emitted quad covers; false when its sides are not along the axes.
bool AxisBox(const Vertex v[4], Box& out) {
  const bool flat = (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x) ||
                    (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y);
  if (!flat) return false;
  out = {std::min(v[0].x, v[2].x), std::min(v[0].y, v[2].y), std::max(v[0].x, v[2].x), std::max(v[0].y, v[2].y)};
  return true;
}

/// `r` less `hole`, as up to four boxes (rows below and above, then the sides between).
void Subtract(const Box& r, const Box& hole, std::vector<Box>& out) {
  if (!Overlaps(r, hole)) {
    out.push_back(r);
    return;
  }
  const float y0 = std::max(r.y0, hole.y0), y1 = std::min(r.y1, hole.y1);
  if (hole.y0 > r.y0) out.push_back({r.x0, r.y0, r.x1, hole.y0});
  if (hole.y1 < r.y1) out.push_back({r.x0, hole.y1, r.x1, r.y1});
  if (hole.x0 > r.x0) out.push_back({r.x0, y0, hole.x0, y1});
  if (hole.x1 < r.x1) out.push_back({hole.x1, y0, r.x1, y1});
}

/// Leaves out what later opaque fills hide: a quad wholly under one goes, a plain fill partly
/// under them (the dimmer under a card) is cut to the parts still seen. An opaque fill replaces
/// every pixel it covers, and the cut pieces share its edges, so the picture is the same.
void DropHidden(std::vector<Drawn>& quads) {
  std::vector<Box> covers, pieces, next;  // opaque fills drawn later
  std::vector<Drawn> kept;
  kept.reserve(quads.size());
  auto hidden = [&covers](const Box& b) {
    return std::any_of(covers.begin(), covers.end(), [&b](const Box& c) { return Contains(c, b); });
  };
  for (size_t i = quads.size(); i-- > 0;) {
    const Drawn& d = quads[i];
    Box r;
    if (!AxisBox(d.v, r)) {
      kept.push_back(d);
      continue;
    }
    Box seen = r;  // what the scissor lets through
    if (d.clipped) {
      const Rect sc = ScissorOf(d.clip);
      seen = {std::max(r.x0, sc.x), std::max(r.y0, sc.y), std::min(r.x1, sc.x + sc.width), std::min(r.y1, sc.y + sc.height)};
    }
    if (seen.empty() || hidden(seen)) continue;
    bool cut = false;
    if (d.variant == 0 && std::any_of(covers.begin(), covers.end(), [&r](const Box& c) { return Overlaps(c, r); })) {
      pieces.assign(1, r);
      for (const Box& c : covers) {
        next.clear();
        for (const Box& p : pieces) Subtract(p, c, next);
        pieces.swap(next);
        if (pieces.size() > kMaxCutPieces) break;
      }
      if (pieces.size() <= kMaxCutPieces) {
        cut = true;
        // Back to front like the rest: the list is turned round at the end.
        for (size_t k = pieces.size(); k-- > 0;) {
          const Box& p = pieces[k];
          Drawn piece = d;
          const float xs[4] = {p.x0, p.x1, p.x1, p.x0}, ys[4] = {p.y0, p.y0, p.y1, p.y1};
          for (int c = 0; c < 4; ++c) {
            piece.v[c].x = xs[c];
            piece.v[c].y = ys[c];
          }
          kept.push_back(piece);
        }
      }
    }
    if (!cut) kept.push_back(d);
    if (d.opaque) covers.push_back(seen);
  }
  std::reverse(kept.begin(), kept.end());
  quads.swap(kept);
}

bool Rebuild(State& s, float ps) {
  s.vertices.clear();
  s.batches.clear();
  s.opaque.clear();
  s.covered = false;
  s.dims.clear();
  s.tails.clear();
  s.quads = 0;
  s.area = 0;
  s.drawn.clear();
  const float dw = static_cast<float>(RenderContext::available() ? RenderContext::drawableWidth() : 0);
  const float dh = static_cast<float>(RenderContext::available() ? RenderContext::drawableHeight() : 0);
  std::vector<Vertex> scratch;
  size_t mi = 0;
  for (auto& layer : s.frame.layers)
    for (auto& item : layer.items) {
      const UIMesh& mesh = s.meshes[mi++];
      if (mesh.quads.empty()) continue;
      float unitsToPx = glm::length(Vector2{item.matrix[0][0], item.matrix[0][1]}) * ps;
      Rect clip{item.clip.x * ps, item.clip.y * ps, item.clip.width * ps, item.clip.height * ps};
      const Texture* meshTex = mesh.texture && mesh.texture != Texture::White() ? mesh.texture.get() : nullptr;
      for (const UIQuad& q : mesh.quads) {
        Piece pieces[5];
        size_t count = 0;
        UIQuad gq = q;
        if (q.kind == QuadKind::Glyph) {
          int px = std::clamp(static_cast<int>(std::lround(q.glyphSize * unitsToPx)), 1, kMaxGlyphPixels);
          const GlyphEntry* g = s.atlas.Get(q.codepoint, q.bold, px);
          if (!g) return false;
          if (g->pw == 0) continue;
          float inv = 1.f / unitsToPx;
          float scale = q.glyphSize * unitsToPx / static_cast<float>(px);  // when capped
          Rect r{q.rect.x + g->left * inv * scale, q.rect.y + (g->top - g->ph) * inv * scale, g->pw * inv * scale,
                 g->ph * inv * scale};
          gq.shapeRect = r;
          pieces[count++] = {r, s.atlas.UV(*g), kGlyph};
        } else {
          count = SplitShape(q, VariantOf(q, meshTex), unitsToPx, s.splitShapes, pieces);
        }
        uint8_t rgba[4];
        Pack(q.color, rgba);
        for (size_t k = 0; k < count; ++k) {
          const Piece& p = pieces[k];
          const bool opaque = p.variant == 0 && rgba[3] == 255;
          Rect onScreen;
          if ((p.variant & kTexture) && dw > 0.f && OutOfSight(item, clip, ps, p.rect, dw, dh)) continue;
          if (opaque && dw > 0.f && ScreenRectOf(item.matrix, ps, p.rect, onScreen)) {
            if (item.clipped) onScreen = Intersect(onScreen, clip);
            if (onScreen.x <= 0.f && onScreen.y <= 0.f && onScreen.xMax() >= dw && onScreen.yMax() >= dh) {
              // Everything drawn so far is hidden: start the frame over from this fill.
              s.drawn.clear();
              s.opaque.clear();
              s.covered = true;
              s.dims.clear();
            }
            if (onScreen.width * onScreen.height >= kMinOpaqueArea) s.opaque.push_back(onScreen);
          }
          const uint8_t dimsBefore = static_cast<uint8_t>(s.dims.size());
          const bool dimmer = s.foldDim && s.dims.size() < kMaxDims && p.variant == 0 && rgba[3] > 0 && rgba[3] < 255 &&
                              dw > 0.f && WholeDrawable(item, clip, ps, p.rect, dw, dh);
          if (dimmer)
            s.dims.push_back({static_cast<float>(rgba[0]) / 255.f, static_cast<float>(rgba[1]) / 255.f,
                              static_cast<float>(rgba[2]) / 255.f, static_cast<float>(rgba[3]) / 255.f});
          gq.rect = p.rect;
          scratch.clear();
          EmitQuad(scratch, item.matrix, ps, p.rect, p.uv, gq, unitsToPx);
          Drawn d{p.variant & kTexture ? meshTex : nullptr, item.clipped, clip, p.variant, opaque, dimmer, dimsBefore, {}};
          std::copy(scratch.begin(), scratch.end(), d.v);
          s.drawn.push_back(d);
        }
      }
    }
  if (s.cutHidden) DropHidden(s.drawn);
  s.tails.assign(s.dims.size() + 1, Dim{});
  for (size_t j = s.dims.size(); j-- > 0;) s.tails[j] = Compose(s.dims[j], s.tails[j + 1]);
  for (const Drawn& d : s.drawn) {
    const Batch* b = s.batches.empty() ? nullptr : &s.batches.back();
    if (!b || b->clipped != d.clipped || (d.clipped && !(b->clip == d.clip)) || b->texture != d.texture ||
        b->variant != d.variant || b->blend == d.opaque || b->dimmer != d.dimmer || b->dimsBefore != d.dimsBefore)
      s.batches.push_back({d.texture, d.clipped, d.clip, d.variant, !d.opaque, d.dimmer, d.dimsBefore, s.quads, 0});
    s.vertices.insert(s.vertices.end(), d.v, d.v + 4);
    // Twice the triangle (v0, v1, v2): the quad's area when it is a parallelogram.
    s.area += std::fabs((d.v[1].x - d.v[0].x) * (d.v[2].y - d.v[0].y) - (d.v[2].x - d.v[0].x) * (d.v[1].y - d.v[0].y));
    ++s.batches.back().quadCount;
    ++s.quads;
  }
  std::sort(s.opaque.begin(), s.opaque.end(),
            [](const Rect& a, const Rect& b) { return a.width * a.height > b.width * b.height; });
  if (s.opaque.size() > kMaxOpaqueRects) s.opaque.resize(kMaxOpaqueRects);
  return true;
}

/// Rebuild, again while the atlas grew on the way (the glyphs placed before have texture
/// coordinates of the smaller height); false when the atlas is full.
bool RebuildGrowing(State& s, float ps) {
  for (int pass = 0; pass < 8; ++pass) {
    s.atlas.grew = false;
    if (!Rebuild(s, ps)) return false;
    if (!s.atlas.grew) return true;
  }
  return true;
}

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform vec2 uProj;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vParams;
void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vParams = aParams;
  gl_Position = vec4(aPos.x * uProj.x - 1.0, aPos.y * uProj.y - 1.0, 0.0, 1.0);
}
)";

// Built per variant with GLYPH, TEXTURE, SHAPE (1 rounded, 2 circle, 3 ring) and RADIAL defined.
// A pixel the shape leaves out gets alpha 0, which the blend leaves as it was.
const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2D uAtlas;
uniform vec4 uDim;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  vec4 c = vColor;
#if GLYPH
  c.a *= texture(uAtlas, vUV).r;
#else
#if TEXTURE
  c *= texture(uTex, vUV);
#endif
  vec2 h = vShape.xy;
#if SHAPE == 1
  float r = vShape.z;
  vec2 q = abs(vLocal) - h + vec2(r);
  float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#elif SHAPE == 2
  float d = length(vLocal) - min(h.x, h.y);
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#elif SHAPE == 3
  float t = vShape.w;
  float d = abs(length(vLocal) - (min(h.x, h.y) - t * 0.5)) - t * 0.5;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#if RADIAL
  float a = atan(vLocal.y, vLocal.x);
  float rel = vParams.w > 0.5 ? vParams.z - a : a - vParams.z;
  rel = mod(rel, TAU);
  if (rel > vParams.y * TAU) c.a = 0.0;
#endif
#endif
#if DIMMED
  // Blended over a frame the dimmers already darkened, the dimmed colour gives what the dimmers
  // over this quad would have.
  c.rgb = mix(c.rgb, uDim.rgb, uDim.a);
#endif
#if DIM_FILL
  c = uDim;
#endif
  fragColor = c;
}
)";

const Program* ProgramFor(GL& gl, uint8_t variant) {
  Program& p = gl.programs[variant % kVariants];
  if (p.id) return &p;
  if (p.failed) return nullptr;
  const std::string defines = "#define GLYPH " + std::to_string(variant & kGlyph ? 1 : 0) + "\n#define TEXTURE " +
                              std::to_string(variant & kTexture ? 1 : 0) + "\n#define SHAPE " +
                              std::to_string((variant & kShapeBits) >> 2) + "\n#define RADIAL " +
                              std::to_string(variant & kRadial ? 1 : 0) + "\n#define DIMMED " +
                              std::to_string(variant & kDimmed ? 1 : 0) + "\n#define DIM_FILL " +
                              std::to_string(variant & kDimFill ? 1 : 0) + "\n";
  std::string error;
  p.id = RenderContext::CompileProgram(kVertex, (defines + kFragment).c_str(), &error);
  if (!p.id) {
    Log::Error("ui: cannot build the interface shader: " + error);
    p.failed = true;
    return nullptr;
  }
  p.uProj = glGetUniformLocation(p.id, "uProj");
  p.uTex = glGetUniformLocation(p.id, "uTex");
  p.uAtlas = glGetUniformLocation(p.id, "uAtlas");
  p.uDim = glGetUniformLocation(p.id, "uDim");
  glUseProgram(p.id);
  glUniform1i(p.uTex, 0);
  glUniform1i(p.uAtlas, 1);
  return &p;
}

bool EnsureGL(GL& gl) {
  if (gl.generation == RenderContext::generation() && gl.vao) return true;
  gl = GL{};
  gl.generation = RenderContext::generation();
  glGenVertexArrays(1, &gl.vao);
  glGenBuffers(1, &gl.vbo);
  glGenBuffers(1, &gl.ebo);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  auto attr = [](GLuint i, GLint n, GLenum type, bool norm, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(off));
  };
  attr(0, 2, GL_FLOAT, false, offsetof(Vertex, x));
  attr(1, 2, GL_FLOAT, false, offsetof(Vertex, u));
  attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, rgba));
  attr(3, 2, GL_FLOAT, false, offsetof(Vertex, lx));
  attr(4, 4, GL_FLOAT, false, offsetof(Vertex, hw));
  attr(5, 4, GL_FLOAT, false, offsetof(Vertex, kind));
  glBindVertexArray(0);
  glGenTextures(1, &gl.atlas);
  glBindTexture(GL_TEXTURE_2D, gl.atlas);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  S().atlas.dirty = true;
  return true;
}

void Draw(State& s) {
  GL& gl = s.gl;
  if (!EnsureGL(gl)) return;
  int dw = RenderContext::drawableWidth(), dh = RenderContext::drawableHeight();
  if (dw <= 0 || dh <= 0 || s.batches.empty()) return;
  glBindVertexArray(gl.vao);
  if (gl.uploadedVersion != s.version) {
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    if (s.quads > gl.vboQuads) {
      gl.vboQuads = std::max<size_t>(s.quads, gl.vboQuads * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vboQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data());
    if (s.quads > gl.eboQuads) {
      gl.eboQuads = gl.vboQuads;
      std::vector<uint32_t> idx(gl.eboQuads * 6);
      for (size_t q = 0; q < gl.eboQuads; ++q) {
        uint32_t b = static_cast<uint32_t>(q * 4);
        uint32_t* p = &idx[q * 6];
        p[0] = b; p[1] = b + 1; p[2] = b + 2; p[3] = b; p[4] = b + 2; p[5] = b + 3;
      }
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                   GL_STATIC_DRAW);
    }
    gl.uploadedVersion = s.version;
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gl.atlas);
  if (s.atlas.dirty || gl.atlasHeight != s.atlas.height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gl.atlasHeight != s.atlas.height) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, s.atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, s.atlas.pixels.data());
      gl.atlasHeight = s.atlas.height;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasWidth, s.atlas.height, GL_RED, GL_UNSIGNED_BYTE, s.atlas.pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    s.atlas.dirty = false;
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  const Program* bound = nullptr;
  int blending = -1;
  // With the scaled scene dimmed, every dimmer is left out and what lies before the first gets
  // them all; else the first is the pass of them all.
  const bool sceneDimmed = Renderer::stats().dimApplied;
  const size_t dims = s.dims.size();
  for (const Batch& b : s.batches) {
    uint8_t variant = b.variant;
    const Dim* dim = nullptr;
    if (b.dimmer) {
      if (sceneDimmed || b.dimsBefore > 0) continue;
      if (dims > 1) {
        variant |= kDimFill;
        dim = &s.tails[0];
      }
    } else if (b.dimsBefore < dims && (b.dimsBefore > 0 || sceneDimmed)) {
      variant |= kDimmed;
      dim = &s.tails[b.dimsBefore];
    }
    const Program* p = ProgramFor(gl, variant);
    if (!p) continue;
    if (p != bound) {
      glUseProgram(p->id);
      glUniform2f(p->uProj, 2.f / static_cast<float>(dw), 2.f / static_cast<float>(dh));
      bound = p;
    }
    if (dim) glUniform4f(p->uDim, dim->r, dim->g, dim->b, dim->a);
    if (blending != (b.blend ? 1 : 0)) {
      if (b.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blending = b.blend ? 1 : 0;
    }
    if (b.variant & kTexture) glBindTexture(GL_TEXTURE_2D, b.texture->glHandle());
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const Rect sc = ScissorOf(b.clip);
      glScissor(static_cast<GLint>(sc.x), static_cast<GLint>(sc.y), static_cast<GLsizei>(sc.width),
                static_cast<GLsizei>(sc.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(uint32_t)));
  }
  glEnable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace

UIDrawStats PrepareUI() {
  State& s = S();
  CollectFrame(s.frame);
  float ps = PixelScale();
  // One key over everything that shapes the picture; equal keys mean the batches still hold.
  uint64_t h = kHashSeed;
  HashBytes(h, &ps, sizeof(ps));
  const int drawable[2] = {RenderContext::available() ? RenderContext::drawableWidth() : 0,
                           RenderContext::available() ? RenderContext::drawableHeight() : 0};
  HashBytes(h, drawable, sizeof(drawable));
  HashBytes(h, &s.atlas.generation, sizeof(s.atlas.generation));
  size_t items = 0;
  for (auto& layer : s.frame.layers) {
    HashBytes(h, &layer.order, sizeof(layer.order));
    for (auto& item : layer.items) {
      uint64_t k = item.graphic->meshKey();
      HashBytes(h, &k, sizeof(k));
      const void* g = item.graphic;
      HashBytes(h, &g, sizeof(g));
      HashBytes(h, &item.matrix, sizeof(item.matrix));
      HashBytes(h, &item.clipped, sizeof(item.clipped));
      if (item.clipped) HashBytes(h, &item.clip, sizeof(item.clip));
      ++items;
    }
  }
  UIDrawStats stats;
  stats.items = items;
  if (h != s.lastHash || s.version == 0) {
    s.meshes.resize(items);
    size_t mi = 0;
    for (auto& layer : s.frame.layers)
      for (auto& item : layer.items) {
        UIMesh& m = s.meshes[mi++];
        m.texture.reset();
        m.quads.clear();
        item.graphic->BuildMesh(m);
      }
    if (!RebuildGrowing(s, ps)) {
      s.atlas.Clear();  // full of sizes no longer in use: start over once
      if (!RebuildGrowing(s, ps)) Log::Warning("ui: glyph atlas too small for this frame's text");
    }
    s.lastHash = h;
    ++s.version;
    stats.rebuilt = true;
  }
  stats.quads = s.quads;
  stats.area = s.area;
  stats.batches = s.batches.size();
  stats.atlasHeight = s.atlas.height;
  return stats;
}

void PrepareUIForScene() {
  if (!RenderContext::available()) return;
  State& s = S();
  PrepareUI();
  s.preparedForDraw = true;
  std::vector<Renderer::ScreenRect> rects;
  rects.reserve(s.opaque.size());
  for (const Rect& r : s.opaque) rects.push_back({r.x, r.y, r.width, r.height});
  Renderer::SetScreenCover(s.covered, std::move(rects));
  if (!s.dims.empty()) {
    const Dim& all = s.tails[0];
    Renderer::SetScreenDim(all.r, all.g, all.b, all.a);
  }
}

void RenderUI() {
  if (!RenderContext::available()) return;
  State& s = S();
  if (!s.preparedForDraw) PrepareUI();
  s.preparedForDraw = false;
  Draw(s);
}

void SetSplitShapes(bool on) {
  S().splitShapes = on;
  S().lastHash = 0;
}

void SetCutHidden(bool on) {
  S().cutHidden = on;
  S().lastHash = 0;
}

void SetFoldDimmer(bool on) {
  S().foldDim = on;
  S().lastHash = 0;
}

void ResetRenderer() {
  State& s = S();
  s.frame.layers.clear();
  s.meshes.clear();
  s.vertices.clear();
  s.batches.clear();
  s.drawn.clear();
  s.lastHash = 0;
  s.version = 0;
  s.opaque.clear();
  s.covered = false;
  s.dims.clear();
  s.tails.clear();
  s.preparedForDraw = false;
  s.atlas.Clear();
  s.gl = GL{};  // GPU objects of an old context are not ours to free
}

}  // namespace engine::ui::detail
