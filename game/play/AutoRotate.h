#pragma once
// AutoRotate: spins its object in local space, `_speed` degrees per second per unit of `_dir`.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AutoRotate : public engine::Component {
 public:
  engine::Vector3 _dir{0.f, 1.f, 0.f};
  float _speed = 0.f;

  ~AutoRotate() override;
  void Update() override;
  /// Turns the object by the turns it has left pending (see SceneryPose).
  void SettlePose();

 private:
  void WritePose();
  engine::Vector3 _turn{0.f};
  engine::Quaternion _turnRotation{1.f, 0.f, 0.f, 0.f};
  bool _turnMade = false;
  uint64_t _pendingTurns = 0;  // frames' turns of _turnRotation not yet applied
  bool _everyFrame = false;    // a follower reads the pose every frame
};

}  // namespace game
