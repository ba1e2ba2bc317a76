#pragma once
// Lose screen: names the cause, offers skipping the level by video (which also pays its base
// coins) or playing it again. Both reload the game scene.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"

namespace game {

class LosePanelScript : public PanelBase {
 public:
  engine::Ref<engine::ui::Button> _btnNoThanks;
  engine::Ref<engine::ui::Label> _tmpDes;
  engine::Ref<engine::ui::Image> _boder;

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;

  void LoadUI();
  void ClickSkipLevel();
  void ClickNoThanks();

 private:
  void SkipLevel();
};

}  // namespace game
