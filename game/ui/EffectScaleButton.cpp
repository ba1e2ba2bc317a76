/*
 * Two chained scale tweens make one cycle, 2 s at the default _time.
 */
#include "game/ui/EffectScaleButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace game {

using engine::tween::Ease;

void EffectScaleButton::Start() { Grow(); }

void EffectScaleButton::Grow() {
  engine::tween::DOScale(transform(), _valueScale, _time).SetEase(Ease::Linear).OnComplete([this] {
    // Checked after both halves: the object must be on at the end of each for the loop to go on.
    if (!gameObject()->activeInHierarchy()) return;
    engine::tween::DOScale(transform(), engine::Vector3{1.f}, _time).SetEase(Ease::Linear).OnComplete([this] {
      if (gameObject()->activeInHierarchy()) Grow();
    });
  });
}

}  // namespace game
