#pragma once
// Image: a coloured rectangle, a sprite, or a generated shape (rounded rectangle, circle, ring),
// optionally filled in part (bars, countdown rings).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right,
/// Top, Left (the four values, in that order, of fillOrigin for each method).
namespace fill_origin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace fill_origin

class Image : public Graphic {
 public:
  /// The picture (a region of a texture); none draws the colour alone.
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }

  ImageShape shape() const { return shape_; }
  void SetShape(ImageShape s) { shape_ = s; }
  /// Corner radius of a rounded rectangle, canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r < 0.f ? 0.f : r; }
  /// Width of a ring's band, canvas units.
  float ringThickness() const { return ringThickness_; }
  void SetRingThickness(float t) { ringThickness_ = t < 0.f ? 0.f : t; }

  /// None draws the whole image; any other method draws the fillAmount share of it.
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  /// 0..1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }

  /// Keeps the sprite's aspect ratio inside the rectangle (centred).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  /// Sizes the rectangle to the sprite's region in texture pixels (one canvas unit per pixel).
  void SetNativeSize();

  /// The rectangle actually drawn (preserveAspect applied), local units.
  Rect drawRect() const;

  void BuildMesh(UIMesh& mesh) const override;
  uint64_t meshKey() const override;

 private:
  SpritePtr sprite_;
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 16.f;
  float ringThickness_ = 12.f;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
