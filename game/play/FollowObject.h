#pragma once
// FollowObject: after each frame's updates, closes a fixed share of the gap to its target's x and
// y, on the z = 0 plane. The share is per frame, not per second.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class FollowObject : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;
  float _valueLerp = 0.1f;

  void LateUpdate() override;

 private:
  // What the last settle of the clouds' poses saw (see SceneryPose).
  const engine::Transform* settledTarget_ = nullptr;
  uint64_t seenDeferrals_ = ~uint64_t{0};
  uint64_t seenParentings_ = 0;
};

}  // namespace game
