/*
 * Offers a special level for a video and lets the player skip it instead. ActiveMe opens a fresh
 * offer by resetting _answered; UnlockLevel and ClickNoThanks both test and set that flag, so the
 * first answer wins. Either way BackToHome swaps this panel for the lobby ones.
 */
#include "game/economy/PanelSpecialLevel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Saturating.h"
#include "game/core/UtilGame.h"
#include "game/economy/ToolConfig.h"
#include "game/play/ModelGame.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CountdownBorder.h"
#include "game/ui/UIManager.h"

namespace game {

std::string PanelSpecialLevel::BonusText(int moneyBonus) { return "+" + UtilGame::FormatMoneyUnit(moneyBonus) + "$"; }

void PanelSpecialLevel::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  _answered = false;
  if (auto* bonus = _tmpBonus.Get()) bonus->SetText(BonusText(GamePlayMananager::I()->LevelDTO().moneyBonus));
  // The video offer stands alone for the first 3 s.
  if (auto* decline = _btnNoThanks.Get()) {
    auto* t = decline->transform();
    // A tween left from an earlier showing would otherwise go on changing the scale reset below.
    // The button reaches full size 3.5 s after opening.
    engine::tween::Kill(t);
    t->SetLocalScale(engine::Vector3{0.f});
    engine::tween::DOScale(t, 1.f, 0.5f).SetDelay(3.f);
  }
  StartCountdownBorder(_boder.Get());
}

void PanelSpecialLevel::BackToHome() {
  auto* ui = UIManager::I();
  ui->Hide(TypePanelUI::PanelSpecialLevel, nullptr);
  ui->Show(TypePanelUI::PanelAllGame, nullptr, 0.f);
  ui->Show(TypePanelUI::PanelStart, nullptr, 0.f);
}

void PanelSpecialLevel::UnlockLevel() {
  // Tested when the reward arrives, not at the tap: a decline made before then stands, and a
  // second reward counts no second mission step.
  if (_answered) return;
  _answered = true;
  auto* flow = GamePlayMananager::I();
  auto* data = DataManager::I();
  auto& products = data->GameData().productData;
  auto index = static_cast<size_t>(flow->Level_Playing());
  // A negative level becomes a huge size_t in the cast, so this one comparison rejects both ends.
  if (index < products.size()) products[index]._isUnlocked = true;
  BackToHome();
  if (auto* model = flow->ModelGame()) model->MoveCamSpecialPanelClose();
  SaturatingIncrement(data->MissionData().unlockSpecialLevel);
  ToolConfig::I()->CheckMissionCompleted();
  // Saved last, so the unlock flag and the mission count are stored together.
  data->SaveData();
}

void PanelSpecialLevel::ClickWatchAds() {
  if (auto* ads = AdsManager::I()) {
    engine::Ref<PanelSpecialLevel> self(this);
    // The panel may be gone when the video ends, so the callback goes through the Ref and does
    // nothing if it is empty.
    ads->ShowReward("ad_rewardothers", "Unlock Special Level", [self] {
      if (auto* panel = self.Get()) panel->UnlockLevel();
    });
  }
  if (auto* services = ServicesManager::I()) services->ButtonClick("PanelSpecial", "Button_UnlockSpecialLevel");
}

void PanelSpecialLevel::ClickNoThanks() {
  if (_answered) return;
  _answered = true;
  auto* flow = GamePlayMananager::I();
  // The level moves on before InitGame, so the game is set up for the next level and not the
  // declined one.
  flow->AdvanceLevel();
  flow->InitGame();
  BackToHome();
  if (auto* services = ServicesManager::I()) services->ButtonClick("PanelSpecial", "Button_CloseSpecialLevel");
}

}  // namespace game
