#pragma once
// Sway: rocks an object about its local z axis and bobs it up and down around the pose it had on
// Awake, on a sine of the game's time (trees in the wind, islands afloat).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Sway : public engine::Component {
 public:
  float m_angle = 0.f;   // degrees either way
  float m_bob = 0.f;     // units up and down
  float m_period = 4.f;  // seconds for one swing there and back
  float m_phase = 0.f;   // where in the swing it starts, 0 to 1

  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 _restPosition{0.f};
  engine::Quaternion _restRotation{1.f, 0.f, 0.f, 0.f};
  float _time = 0.f;
};

}  // namespace game
