#pragma once
// Short names for the interface tweens the screens use (the toolkit's DO... shortcuts). Each is
// bound to its element and dies with it.
#include "engine/ui/UITweens.h"

namespace game::uitween {

inline engine::tween::Tween AnchorPos3D(engine::ui::RectTransform* rt, const engine::Vector3& end, float duration) {
  return engine::tween::DOAnchorPos3D(rt, end, duration);
}
inline engine::tween::Tween AnchorPosX(engine::ui::RectTransform* rt, float end, float duration) {
  return engine::tween::DOAnchorPosX(rt, end, duration);
}
inline engine::tween::Tween Color(engine::ui::Graphic* g, const engine::Color& end, float duration) {
  return engine::tween::DOColor(g, end, duration);
}
inline engine::tween::Tween Fade(engine::ui::Graphic* g, float end, float duration) {
  return engine::tween::DOFade(g, end, duration);
}
inline engine::tween::Tween FillAmount(engine::ui::Image* img, float end, float duration) {
  return engine::tween::DOFillAmount(img, end, duration);
}

}  // namespace game::uitween
