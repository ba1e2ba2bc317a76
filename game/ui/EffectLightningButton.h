#pragma once
// Attention loop: a light streak sweeps across the button, fading to half, while the object is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class EffectLightningButton : public engine::Component {
 public:
  float _posMoveX = 250.f;
  float _timeMove = 1.f;
  engine::Ref<engine::ui::Image> _imgMove;

  void Start() override;

 private:
  void Sweep();
};

}  // namespace game
