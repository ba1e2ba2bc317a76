#pragma once
// SpriteRenderer: a textured quad tinted by a colour with alpha, drawn after the opaque meshes
// in ascending sorting order (then far to near). Billboards face the camera; flat ones lie in
// their object's XY plane.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Component {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  bool billboard() const { return billboard_; }
  void SetBillboard(bool b) { billboard_ = b; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  /// Additive blending (glows) instead of alpha blending.
  bool additive() const { return additive_; }
  void SetAdditive(bool a) { additive_ = a; }

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
  int sortingOrder_ = 0;
  bool billboard_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  bool additive_ = false;
};

}  // namespace engine
