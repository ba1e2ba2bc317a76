#pragma once
// EffectController: a pool of effect objects per kind, built when the scene starts. Playing an
// effect takes a free member (or grows the pool by one), places it and shows it.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"
#include "game/play/EffectObject.h"

namespace game {

class EffectController : public Singleton<EffectController> {
 public:
  /// Authored entries, inactive until played; each must come from a prefab so it can be copied.
  std::vector<engine::Ref<EffectObject>> _effects;
  std::map<TypeEffect, std::vector<engine::Ref<EffectObject>>> _mapper;

  void Awake() override;

  /// Shows an effect of `type` at `pos` with world euler angles `rot`; hides it after `time`
  /// seconds unless `time` is 0. Returns its object (null only when the kind has no entry).
  engine::GameObject* PlayEffect(TypeEffect type, engine::Vector3 pos, engine::Vector3 rot, float time);
  /// The same with the rotation as a quaternion.
  engine::GameObject* PlayEffect(TypeEffect type, engine::Vector3 pos, engine::Quaternion rot, float time);

  engine::Routine WatingHideEffect(engine::Ref<EffectObject> obj, float time);

  /// Members of a kind's pool (0 for a kind without one).
  int PoolSize(TypeEffect type) const;

 private:
  void BuildPools();
  EffectObject* Copy(const EffectObject& original);
  engine::GameObject* Show(EffectObject& member, engine::Vector3 pos, engine::Vector3 rot, float time);
};

}  // namespace game
