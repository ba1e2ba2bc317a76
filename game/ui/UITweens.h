#pragma once
// Tweens of interface properties that the screens use: anchored position, image colour, alpha and
// fill, label alpha. Each is bound to its element and dies with it.
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::uitween {

inline engine::tween::Tween AnchorPos3D(engine::ui::RectTransform* rt, const engine::Vector3& end, float duration) {
  return engine::tween::To(
      rt, [](engine::ui::RectTransform* r) { return r->anchoredPosition3D(); },
      [](engine::ui::RectTransform* r, const engine::Vector3& v) { r->SetAnchoredPosition3D(v); }, end, duration);
}

inline engine::tween::Tween AnchorPosX(engine::ui::RectTransform* rt, float end, float duration) {
  return engine::tween::To(
      rt, [](engine::ui::RectTransform* r) { return r->anchoredPosition().x; },
      [](engine::ui::RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, end,
      duration);
}

inline engine::tween::Tween Color(engine::ui::Graphic* g, const engine::Color& end, float duration) {
  return engine::tween::To(
      g, [](engine::ui::Graphic* x) { return x->color(); },
      [](engine::ui::Graphic* x, const engine::Color& c) { x->SetColor(c); }, end, duration);
}

inline engine::tween::Tween Fade(engine::ui::Graphic* g, float end, float duration) {
  return engine::tween::To(
      g, [](engine::ui::Graphic* x) { return x->alpha(); }, [](engine::ui::Graphic* x, float a) { x->SetAlpha(a); },
      end, duration);
}

inline engine::tween::Tween FillAmount(engine::ui::Image* img, float end, float duration) {
  return engine::tween::To(
      img, [](engine::ui::Image* i) { return i->fillAmount(); },
      [](engine::ui::Image* i, float v) { i->SetFillAmount(v); }, end, duration);
}

}  // namespace game::uitween
