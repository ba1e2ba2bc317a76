#pragma once
// IconCamera: a picture of an object template, drawn once into a texture by a camera of its own
// and kept by the template's name. Needs a GL context: without one there is no picture (null).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

class IconCamera {
 public:
  static constexpr int kSize = 256;
  /// Readies the built object for its picture and gives the direction the camera looks from (out
  /// of the object); false when the object is not what the caller expects (no picture).
  using Prepare = std::function<bool(engine::GameObject* built, engine::Vector3& viewFrom)>;

  /// The picture of the template `prefabName` (cached by that name); null without a GL context,
  /// for an unknown name or when `prepare` refuses the object.
  static engine::SpritePtr Get(const std::string& prefabName, const Prepare& prepare);
  /// Forgets every picture (a new GL context makes them anew).
  static void Clear();
};

}  // namespace game
