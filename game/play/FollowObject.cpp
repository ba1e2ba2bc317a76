#include "game/play/FollowObject.h"

#include "game/play/SceneryPose.h"

namespace game {

void FollowObject::LateUpdate() {
  if (!_target) return;
  // Both poses as written this frame, also where the clouds' poses wait to be read; once read, the
  // clouds under these two write theirs every frame, so only a new deferral or re-parenting can
  // leave one pending.
  const uint64_t deferrals = SceneryPose::deferrals(), parentings = engine::Transform::parentingRevision();
  if (_target.Get() != settledTarget_ || deferrals != seenDeferrals_ || parentings != seenParentings_) {
    SceneryPose::SettleFor(_target.Get(), true);
    SceneryPose::SettleFor(transform(), true);
    settledTarget_ = _target.Get();
    seenDeferrals_ = SceneryPose::deferrals();
    seenParentings_ = parentings;
  }
  const engine::Vector3 t = _target->position();
  transform()->SetPosition(engine::Lerp(transform()->position(), engine::Vector3{t.x, t.y, 0.f}, _valueLerp));
}

}  // namespace game
