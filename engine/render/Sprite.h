#pragma once
// Sprite: a rectangle of a texture with its size in world units (pixelsPerUnit) and a pivot.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  TexturePtr texture;
  Vector4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1; v0 at the top row
  float pixelsPerUnit = 100.f;
  Vector2 pivot{0.5f, 0.5f};
  std::string name;

  static std::shared_ptr<Sprite> Make(TexturePtr texture, std::string name = "", float pixelsPerUnit = 100.f) {
    auto s = std::make_shared<Sprite>();
    if (name.empty() && texture)
      s->name = texture->name();
    else
      s->name = std::move(name);
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return s;
  }
  /// Width and height in world units.
  Vector2 size() const {
    if (!texture) return {1.f, 1.f};
    return {texture->width() * (uv.z - uv.x) / pixelsPerUnit, texture->height() * (uv.w - uv.y) / pixelsPerUnit};
  }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
