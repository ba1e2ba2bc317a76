#pragma once
// Entrance by colour: the image runs from the hidden colour to the shown one. No exit: a fading
// element vanishes with its panel.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/UIElementAnim.h"

namespace game {

class UIFade : public UIElementAnim {
 public:
  engine::Color m_hideValue = engine::Color::clear();
  engine::Color m_showValue = engine::Color::white();
  engine::Ref<engine::ui::Image> m_curImg;

  void Awake() override;
  void Show() override;
  void Hide() override {}

 private:
  void MakeTween();
};

}  // namespace game
