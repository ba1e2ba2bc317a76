#pragma once
// Unlock-chapter notice: the price of the chapter of the level selected for play, Unlock (with
// money) or No thanks (back to the highest playable level). Registered; no flow opens it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelUnlockChapter : public PanelBase {
 public:
  engine::Ref<engine::ui::Label> _tmpCost;
  engine::Ref<engine::ui::Button> _btnUnlock;

  void ActiveMe(Action callBack) override;
  void ClickUnlock();
  void ClickNoThanks();

 private:
  void BackToLobby();
};

}  // namespace game
