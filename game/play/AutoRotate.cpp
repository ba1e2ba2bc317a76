#include "game/play/AutoRotate.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"

namespace game {

void AutoRotate::Update() {
  // The same turn every frame at a steady frame time: its quaternion is made once.
  const engine::Vector3 turn = _dir * (_speed * engine::Time::deltaTime());
  if (!_turnMade || turn != _turn) {
    _turn = turn;
    _turnRotation = engine::quat::Euler(turn);
    _turnMade = true;
  }
  engine::Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * _turnRotation);  // as Rotate(turn, Space::Self)
}

}  // namespace game
