/*
 * Combines an element's own colour with its tint, finds its canvas, and decides whether it would
 * show by testing the cheap state first and the screen matrix last.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFrame.h"

namespace engine::ui {

void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  // The object may still be null here, and only interface objects affect the cached layout.
  if (gameObject() && gameObject()->isInterface()) ChangeStamp::Bump();
}

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::IsVisible() const {
  // Tested on the product, so a tint with zero alpha hides the element as well.
  if (!isActiveAndEnabled() || drawColor().a <= 0.f) return false;
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c || !c->isShown() || !c->rootCanvas()->isActiveAndEnabled()) return false;
  Rect r = rt->rect();
  if (r.width <= 0.f || r.height <= 0.f) return false;
  Matrix4x4 m = rt->canvasToScreenMatrix();
  Vector2 probe;
  return detail::ScreenToLocalWith(m, {0.f, 0.f}, probe);  // false when scaled to nothing
}

}  // namespace engine::ui
