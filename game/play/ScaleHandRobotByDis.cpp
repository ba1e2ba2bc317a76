/*
 * Sets local z scale to distance times _factor: 3 units at 0.5 gives 1.5.
 */
#include "game/play/ScaleHandRobotByDis.h"

namespace game {

void ScaleHandRobotByDis::Update() {
  if (!_tr) return;
  float distance = engine::Distance(transform()->position(), _tr->position());
  transform()->SetLocalScale({1.f, 1.f, distance * _factor});
}

}  // namespace game
