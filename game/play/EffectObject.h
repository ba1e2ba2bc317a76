#pragma once
// EffectObject: one pooled effect. Busy while its object is active, free while inactive; its
// visuals (particles and the like) start when the object is activated.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace game {

class EffectObject : public engine::Component {
 public:
  TypeEffect _type = TypeEffect::Eff_Screw;
  int _countInit = 1;

  TypeEffect Type() const { return _type; }
  int CountInit() const { return _countInit; }

  bool getAction() const;
  /// Places the effect at world position `pos`, world euler angles `rot` (degrees), and shows it.
  void ActionEffect(engine::Vector3 pos, engine::Vector3 rot);
  void Hide();
};

}  // namespace game
