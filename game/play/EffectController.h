#pragma once
// Effect spawner. Stub: the win effect call only.
#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

namespace game {

class EffectController : public Singleton<EffectController> {
 public:
  void PlayEffect(TypeEffect type, engine::Vector3 position, engine::Quaternion rotation, float time) {}
};

}  // namespace game
