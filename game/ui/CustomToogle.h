#pragma once
// On/off switch stored as a settings integer: 0 (or no key) is on, 1 is off. The knob slides half
// way, changes its look, then slides the rest.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CustomToogle : public engine::Component {
 public:
  std::string _keyData;
  engine::Ref<engine::GameObject> _objOn;
  engine::Ref<engine::GameObject> _objOff;
  engine::Ref<engine::ui::Image> _objectMove;
  /// Knob's anchored position: [0] when on, [1] when off.
  std::array<engine::Vector3, 2> _posMoveOnOff{};
  /// [0] on, [1] off; either may be empty.
  std::array<engine::SpritePtr, 2> _spritesOnOff{};
  bool _isOn = false;
  engine::Ref<engine::ui::RectTransform> _rectObjectMove;

  void Awake() override;
  void Start() override;
  /// Bound to the switch's button.
  void ClickMe();

 private:
  void ShowState();
};

}  // namespace game
