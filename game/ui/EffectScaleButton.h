#pragma once
// Attention loop: the element breathes between scale 1 and _valueScale. A cycle ending while the
// object is off stops the loop for good.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class EffectScaleButton : public engine::Component {
 public:
  engine::Vector3 _valueScale{1.05f, 1.05f, 1.05f};
  float _time = 1.f;

  void Start() override;

 private:
  void Grow();
};

}  // namespace game
