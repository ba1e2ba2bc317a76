#pragma once
// ProductIcon: a picture of a product model for the product screen, drawn once into a texture by
// a camera of its own. Needs a GL context: without one there is no picture (null).
#include <string>

#include "engine/render/Sprite.h"
#include "game/play/IconCamera.h"

namespace game {

class ProductIcon {
 public:
  static constexpr int kSize = IconCamera::kSize;
  /// The icon of the product template with that name (cached); null without a GL context or for
  /// an unknown name.
  static engine::SpritePtr Get(const std::string& productName);
  /// Forgets every icon (a new GL context makes them anew).
  static void Clear() { IconCamera::Clear(); }
};

}  // namespace game
