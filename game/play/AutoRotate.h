#pragma once
// AutoRotate: spins its object in local space, `_speed` degrees per second per unit of `_dir`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AutoRotate : public engine::Component {
 public:
  engine::Vector3 _dir{0.f, 1.f, 0.f};
  float _speed = 0.f;

  void Update() override;
};

}  // namespace game
