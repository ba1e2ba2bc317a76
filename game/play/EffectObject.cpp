#include "game/play/EffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

bool EffectObject::getAction() const { return gameObject()->activeSelf(); }

void EffectObject::ActionEffect(engine::Vector3 pos, engine::Vector3 rot) {
  transform()->SetPosition(pos);
  transform()->SetEulerAngles(rot);
  gameObject()->SetActive(true);
}

void EffectObject::Hide() { gameObject()->SetActive(false); }

}  // namespace game
