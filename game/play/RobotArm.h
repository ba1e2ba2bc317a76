#pragma once
// RobotArm: an arm rig that replays its "Open" clip at every screw and takes the rotation
// authored for that screw.
#include "engine/core/Ref.h"
#include "game/play/Animator.h"
#include "game/play/ToolDrill.h"

namespace game {

class RobotArm : public ToolDrill {
 public:
  engine::Ref<Animator> _animator;
  void PrepareDoDrill(const ModelGameDTO& dTO) override;
};

}  // namespace game
