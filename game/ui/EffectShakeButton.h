#pragma once
// Attention loop: three short rotation shakes after a random pause of up to 0.5 s, again and
// again while the object is on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class EffectShakeButton : public engine::Component {
 public:
  engine::Vector3 _shakingVector{0.f, 0.f, 10.f};
  /// Authored but unused: each shake lasts 0.15 s.
  float _duration = 0.15f;

  void Start() override;

 private:
  void Shake();
};

}  // namespace game
