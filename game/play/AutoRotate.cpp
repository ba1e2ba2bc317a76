#include "game/play/AutoRotate.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"

namespace game {

void AutoRotate::Update() {
  transform()->Rotate(_dir * (_speed * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace game
