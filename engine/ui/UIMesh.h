#pragma once
// UIMesh: the quads of one element in its local units, before the renderer places them on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class QuadKind : uint8_t { Solid, RoundedRect, Circle, Ring, Glyph };

/// One quad. Shapes are drawn by the shader from `shapeRect` (the full rectangle of the shape, so
/// a fill that cuts the quad keeps the corners in place); radial fills are cut there too.
struct UIQuad {
  Rect rect;       // local units
  Rect uv;         // texture coordinates (sprite or glyph atlas), v from the top
  Color color;
  QuadKind kind = QuadKind::Solid;
  Rect shapeRect;  // local units
  float radius = 0.f, thickness = 0.f;
  // Radial fill: amount (1 = whole), start angle (radians, counter-clockwise from +x), direction.
  float radialAmount = 1.f, radialStart = 0.f;
  bool radialClockwise = true;
  // Glyphs: the codepoint and pixel size to look up in the atlas when drawn.
  uint32_t codepoint = 0;
  float glyphSize = 0.f;
  bool bold = false;
};

inline constexpr uint64_t kHashSeed = 1469598103934665603ull;
/// FNV-1a over raw bytes, for the cache keys of meshes.
inline void HashBytes(uint64_t& h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

struct UIMesh {
  TexturePtr texture;  // of the non-glyph quads; none = white
  std::vector<UIQuad> quads;
};

}  // namespace engine::ui
