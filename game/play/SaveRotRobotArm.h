#pragma once
// Authoring aid two levels below a screw object inside a robot-arm rig: records this transform's
// local rotation as the screw's RotRobotArm.
#include "engine/core/Component.h"

namespace game {

class SaveRotRobotArm : public engine::Component {
 public:
  void SavePos();
};

}  // namespace game
