#pragma once
// ScaleHandRobotByDis: a stretching piece of a robot-arm rig; its local z scale follows the
// distance to the point it reaches for.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ScaleHandRobotByDis : public engine::Component {
 public:
  engine::Ref<engine::Transform> _tr;
  float _factor = 1.f;

  void Update() override;
};

}  // namespace game
