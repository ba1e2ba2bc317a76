#include "game/play/AutoRotate.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "game/play/SceneryPose.h"

namespace game {

AutoRotate::~AutoRotate() {
  if (_pendingTurns > 0) SceneryPose::Forget(this);
}

void AutoRotate::Update() {
  // The same turn every frame at a steady frame time: its quaternion is made once.
  const engine::Vector3 turn = _dir * (_speed * engine::Time::deltaTime());
  if (!_turnMade || turn != _turn) {
    SettlePose();  // the turns left pending are of the old quaternion
    _turn = turn;
    _turnRotation = engine::quat::Euler(turn);
    _turnMade = true;
  }
  if (_pendingTurns > 0) {
    ++_pendingTurns;
  } else if (_everyFrame || !SceneryPose::Deferred()) {
    ++_pendingTurns;
    WritePose();
  } else {
    _pendingTurns = 1;
    SceneryPose::Defer(this, [](engine::Component* c, bool everyFrame) {
      auto* self = static_cast<AutoRotate*>(c);
      self->_everyFrame = self->_everyFrame || everyFrame;
      self->WritePose();
    });
  }
}

void AutoRotate::SettlePose() {
  if (_pendingTurns > 0) SceneryPose::SettleFor(transform());
}

// One turn per frame, each as Rotate(turn, Space::Self) makes it: the same product and normalize.
void AutoRotate::WritePose() {
  engine::Transform* t = transform();
  for (; _pendingTurns > 0; --_pendingTurns) t->SetLocalRotation(t->localRotation() * _turnRotation);
}

}  // namespace game
