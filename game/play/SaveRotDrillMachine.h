#pragma once
// Authoring aid two levels below a screw object inside a drill-machine rig: records this
// transform's local rotation as the screw's RotDrillMachine.
#include "engine/core/Component.h"

namespace game {

class SaveRotDrillMachine : public engine::Component {
 public:
  void SaveRot();
};

}  // namespace game
