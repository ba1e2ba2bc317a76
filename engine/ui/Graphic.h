#pragma once
// Graphic: base of the drawn interface elements (Image, Label): colour, raycast target, and the
// geometry the UI renderer batches.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
struct UIMesh;

class Graphic : public Component {
 public:
  Graphic() : Component(Kind::Graphic) {}
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  /// Whether hit tests see this element (a touch on it counts as over the interface).
  bool raycastTarget() const { return raycastTarget_; }
  /// A change counts for the interface's cached layout as showing or hiding the element would.
  void SetRaycastTarget(bool on);

  /// Multiplies the colour when drawn; a button's pressed and disabled looks set it, so the
  /// game's own colour stays as it set it.
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  /// colour x tint: what is drawn.
  Color drawColor() const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  /// Active, enabled, under a shown canvas, drawn with some alpha and a non-degenerate size.
  /// Clipping by masks is not considered here.
  bool IsVisible() const;

  /// Appends the element's geometry in its local units (relative to the pivot).
  virtual void BuildMesh(UIMesh& mesh) const = 0;
  /// Changes whenever the geometry would differ (text, fill, shape...), so that caches can tell.
  virtual uint64_t meshKey() const = 0;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
