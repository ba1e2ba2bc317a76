#pragma once
// On/off switch on a button; with isSave its state is kept under "DataToogle" + the object's name,
// where 1 is on (the reverse of CustomToogle).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MyToogle : public engine::Component {
 public:
  bool isSave = false;
  engine::SpritePtr spriteOn;
  engine::SpritePtr spriteOff;
  std::function<void(bool)> actionOnChange;
  engine::Ref<engine::ui::Button> m_myBtn;
  engine::Ref<engine::ui::Image> m_myImg;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool v) { _isOn = v; }

  void Awake() override;
  void Start() override;
  void OnClick();

 private:
  void ShowSprite();
  bool _isOn = true;
};

}  // namespace game
