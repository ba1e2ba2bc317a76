#include "game/play/FollowObject.h"

namespace game {

void FollowObject::LateUpdate() {
  if (!_target) return;
  const engine::Vector3 t = _target->position();
  transform()->SetPosition(engine::Lerp(transform()->position(), engine::Vector3{t.x, t.y, 0.f}, _valueLerp));
}

}  // namespace game
