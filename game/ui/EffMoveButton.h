#pragma once
// Attention loop: the element glides between two anchored positions for as long as it exists.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class EffMoveButton : public engine::Component {
 public:
  engine::Vector3 _posStart{0.f};
  engine::Vector3 _posEnd{0.f};
  float _timeMove = 1.f;

  void Awake() override;
  void Start() override;

 private:
  void MoveToEnd();
  void MoveToStart();
  engine::Ref<engine::ui::RectTransform> _rect;
};

}  // namespace game
