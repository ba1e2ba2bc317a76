#pragma once
// HideByTime: deactivates its object `_timeHide` seconds of game time after its first frame.
// Scheduled once: an object activated again later stays up.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class HideByTime : public engine::Component {
 public:
  float _timeHide = 1.f;

  void Start() override;

 private:
  engine::Routine IEHide();
};

}  // namespace game
