#pragma once
// Tween shortcuts for interface elements: anchored position, size, fill amount, colour and alpha.
// Scale tweens are the transform ones (tween::DOScale), a RectTransform being a Transform.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

/// Anchored position with its z (the element's local z is tweened along).
inline Tween DOAnchorPos3D(ui::RectTransform* rt, const Vector3& end, float duration, bool snapping = false) {
  return To(
      rt, [](ui::RectTransform* r) { return r->anchoredPosition3D(); },
      [](ui::RectTransform* r, const Vector3& v) { r->SetAnchoredPosition3D(v); }, end, duration, snapping);
}

/// Anchored position; the z stays where it is.
inline Tween DOAnchorPos(ui::RectTransform* rt, const Vector2& end, float duration, bool snapping = false) {
  return To(
      rt, [](ui::RectTransform* r) { return Vector3{r->anchoredPosition(), 0.f}; },
      [](ui::RectTransform* r, const Vector3& v) { r->SetAnchoredPosition({v.x, v.y}); }, Vector3{end, 0.f},
      duration, snapping);
}

inline Tween DOAnchorPosX(ui::RectTransform* rt, float end, float duration, bool snapping = false) {
  return To(
      rt, [](ui::RectTransform* r) { return r->anchoredPosition().x; },
      [](ui::RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, end, duration,
      snapping);
}

inline Tween DOAnchorPosY(ui::RectTransform* rt, float end, float duration, bool snapping = false) {
  return To(
      rt, [](ui::RectTransform* r) { return r->anchoredPosition().y; },
      [](ui::RectTransform* r, float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, end, duration,
      snapping);
}

inline Tween DOSizeDelta(ui::RectTransform* rt, const Vector2& end, float duration, bool snapping = false) {
  return To(
      rt, [](ui::RectTransform* r) { return Vector3{r->sizeDelta(), 0.f}; },
      [](ui::RectTransform* r, const Vector3& v) { r->SetSizeDelta({v.x, v.y}); }, Vector3{end, 0.f}, duration,
      snapping);
}

inline Tween DOFillAmount(ui::Image* img, float end, float duration) {
  return To(
      img, [](ui::Image* i) { return i->fillAmount(); }, [](ui::Image* i, float v) { i->SetFillAmount(v); }, end,
      duration);
}

/// Colour of an image or a label, alpha included.
inline Tween DOColor(ui::Graphic* g, const Color& end, float duration) {
  return To(
      g, [](ui::Graphic* x) { return x->color(); }, [](ui::Graphic* x, const Color& c) { x->SetColor(c); }, end,
      duration);
}

/// Alpha of an image or a label.
inline Tween DOFade(ui::Graphic* g, float end, float duration) {
  return To(
      g, [](ui::Graphic* x) { return x->alpha(); }, [](ui::Graphic* x, float a) { x->SetAlpha(a); }, end, duration);
}

}  // namespace engine::tween
