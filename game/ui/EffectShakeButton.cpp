/*
 * Restarts itself on completion, drawing a new random delay for each run, so buttons started
 * together fall out of step.
 */
#include "game/ui/EffectShakeButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/tween/Shortcuts.h"

namespace game {

void EffectShakeButton::Start() { Shake(); }

void EffectShakeButton::Shake() {
  // Three loops of 0.15 s give 0.45 s of shaking.
  engine::tween::DOShakeRotation(transform(), 0.15f, _shakingVector, 10, 90.f, true)
      .SetLoops(3)
      .SetDelay(engine::Random::Range(0.f, 0.5f))
      .OnComplete([this] {
        if (gameObject()->activeInHierarchy()) Shake();
      });
}

}  // namespace game
