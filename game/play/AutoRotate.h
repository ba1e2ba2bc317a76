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

 private:
  engine::Vector3 _turn{0.f};
  engine::Quaternion _turnRotation{1.f, 0.f, 0.f, 0.f};
  bool _turnMade = false;
};

}  // namespace game
