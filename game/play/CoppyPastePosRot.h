#pragma once
// CoppyPastePosRot: authoring aid that keeps a local placement and puts it back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CoppyPastePosRot : public engine::Component {
 public:
  engine::Vector3 pos{0.f};
  engine::Quaternion rot{1.f, 0.f, 0.f, 0.f};

  void Coppy();
  void Paste();
};

}  // namespace game
