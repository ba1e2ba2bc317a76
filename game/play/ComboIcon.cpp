/*
 * Draws small round and star-shaped icons in code, from signed distance functions, and caches the
 * sprites by name. Get looks in the cache and on a miss calls Make, which composes shapes from
 * helpers such as Circle, Stroke and Star and hands them to Draw as a stack of coloured layers.
 * Draw samples every layer at every pixel centre, so shapes work in pixels with the origin at the
 * icon's centre and y pointing up.
 */
#include "game/play/ComboIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

namespace {

constexpr int kSize = 128;

using Sdf = std::function<float(engine::Vector2)>;  // signed distance in pixels, negative inside

// Projects p onto the line and clamps to the ends, so beyond an end the distance is to that end
// point. The points a and b must differ, because their squared distance is the divisor.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a;
  const float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - a - ab * h);
}

float PolygonDistance(engine::Vector2 p, const std::vector<engine::Vector2>& poly) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is covered too.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    const auto& a = poly[i];
    const auto& b = poly[j];
    // Even-odd test: each edge crossed by a ray from p towards +x flips the state. The first
    // condition also rules out horizontal edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

// Layers are listed back to front; later ones cover earlier ones.
struct Layer {
  Sdf shape;
  engine::Color color;
};

engine::SpritePtr Draw(const std::string& name, const std::vector<Layer>& layers) {
  std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4), 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel (0, 0) maps to (-63.5, 63.5): row 0 is the top of the picture.
      const engine::Vector2 p{x + 0.5f - kSize * 0.5f, kSize * 0.5f - (y + 0.5f)};
      float r = 0.f, g = 0.f, b = 0.f, a = 0.f;  // premultiplied
      for (const auto& l : layers) {
        // Turns distance into coverage over a one-pixel band, which smooths the edges: 0.5 px
        // inside is full, on the edge is half, 0.5 px outside is none.
        const float cover = std::clamp(0.5f - l.shape(p), 0.f, 1.f) * l.color.a;
        r = l.color.r * cover + r * (1.f - cover);
        g = l.color.g * cover + g * (1.f - cover);
        b = l.color.b * cover + b * (1.f - cover);
        a = cover + a * (1.f - cover);
      }
      uint8_t* o = &px[static_cast<size_t>((y * kSize + x) * 4)];
      // Divides the alpha back out, so a half-covered red edge is stored as full red with alpha
      // 128 and shows no dark fringe. Empty pixels use 0 to avoid dividing by zero.
      const float inv = a > 0.f ? 1.f / a : 0.f;
      o[0] = static_cast<uint8_t>(std::lround(std::clamp(r * inv, 0.f, 1.f) * 255.f));
      o[1] = static_cast<uint8_t>(std::lround(std::clamp(g * inv, 0.f, 1.f) * 255.f));
      o[2] = static_cast<uint8_t>(std::lround(std::clamp(b * inv, 0.f, 1.f) * 255.f));
      o[3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  }
  return engine::Sprite::Make(engine::Texture::FromPixels(kSize, kSize, std::move(px), name), name, 100.f);
}

Sdf Circle(float radius) {
  return [radius](engine::Vector2 p) { return glm::length(p) - radius; };
}

// The distance to the nearest segment less the half width gives round ends and joints. It takes at
// least two points; with fewer, nothing is drawn.
Sdf Stroke(std::vector<engine::Vector2> points, float halfWidth) {
  return [points = std::move(points), halfWidth](engine::Vector2 p) {
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return d - halfWidth;
  };
}

// Lowering the distance moves the edge outwards: a point 3 px outside a shape grown by 4 reads -1,
// so it is inside.
Sdf Grow(Sdf s, float by) {
  return [s = std::move(s), by](engine::Vector2 p) { return s(p) - by; };
}

// Ten corners 36 degrees apart, starting straight up and alternating between the two radii, so
// even indices are the tips.
std::vector<engine::Vector2> Star(float outer, float inner) {
  std::vector<engine::Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float ang = engine::mathf::PI * 0.5f + static_cast<float>(i) * engine::mathf::PI / 5.f;
    pts.push_back({r * std::cos(ang), r * std::sin(ang)});
  }
  return pts;
}

constexpr engine::Color kOutline = ComboIcon::kOutline;
const engine::Color kWhite = engine::Color::white();

engine::SpritePtr Make(std::string_view name) {
  if (name == "combo_bad") {
    // The smaller of two distances is the union of the two strokes.
    Sdf cross = [a = Stroke({{-20.f, -20.f}, {20.f, 20.f}}, 8.f), b = Stroke({{-20.f, 20.f}, {20.f, -20.f}}, 8.f)](
                    engine::Vector2 p) { return std::min(a(p), b(p)); };
    return Draw("combo_bad", {{Circle(58.f), kOutline}, {Circle(52.f), {1.f, 0.32f, 0.32f, 1.f}}, {cross, kWhite}});
  }
  if (name == "combo_good") {
    Sdf check = Stroke({{-24.f, 0.f}, {-7.f, -18.f}, {26.f, 20.f}}, 8.f);
    return Draw("combo_good", {{Circle(58.f), kOutline}, {Circle(52.f), {1.f, 0.76f, 0.1f, 1.f}}, {check, kWhite}});
  }
  if (name == "combo_perfect") {
    auto star = Star(60.f, 26.f);
    // Subtracting the offset from p moves the star 3 px down. Its tips reach 60 up but only about
    // 48.5 down, so this brings it nearer the middle, and the top still fits after growing by 4:
    // 57 + 4 = 61 of 64.
    Sdf body = [star](engine::Vector2 p) { return PolygonDistance(p - engine::Vector2{0.f, -3.f}, star); };
    auto shine = Star(30.f, 13.f);
    Sdf inner = [shine](engine::Vector2 p) { return PolygonDistance(p - engine::Vector2{0.f, -3.f}, shine); };
    return Draw("combo_perfect",
                {{Grow(body, 4.f), kOutline}, {body, {0.41f, 0.94f, 0.68f, 1.f}}, {inner, {0.8f, 1.f, 0.9f, 1.f}}});
  }
  return nullptr;
}

}  // namespace

engine::SpritePtr ComboIcon::Get(std::string_view name) {
  static std::map<std::string, engine::SpritePtr, std::less<>> cache;
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  auto sprite = Make(name);
  // Null results aren't stored, so an unknown name goes through Make again on each call.
  if (sprite) cache.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace game
