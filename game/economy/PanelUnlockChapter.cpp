/*
 * Sells the chapter that holds the level selected for play. Price looks the cost up afresh both
 * when the panel shows and when Unlock is tapped, so it follows Level_Playing rather than a stored
 * figure. Unlocking and declining both finish in BackToLobby, but declining first moves the
 * selection to a playable level.
 */
#include "game/economy/PanelUnlockChapter.h"

#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/Saturating.h"
#include "game/economy/ToolConfig.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

int Price() {
  return LevelManager::I()->GetChapterByLevel(GamePlayMananager::I()->Level_Playing()).costUnlock;
}

}  // namespace

void PanelUnlockChapter::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  int price = Price();
  if (auto* label = _tmpCost.Get()) label->SetText(std::to_string(price));
  // Exact money is enough: 500 against a price of 500 enables the button and leaves 0.
  if (auto* button = _btnUnlock.Get()) button->SetInteractable(GamePlayMananager::I()->MONEY() >= price);
}

void PanelUnlockChapter::BackToLobby() {
  auto* ui = UIManager::I();
  ui->Hide(TypePanelUI::PanelUnlockChapter, nullptr);
  ui->Show(TypePanelUI::PanelAllGame, nullptr, 0.f);
  ui->Show(TypePanelUI::PanelStart, nullptr, 0.f);
}

void PanelUnlockChapter::ClickUnlock() {
  auto* flow = GamePlayMananager::I();
  int price = Price();
  // The button is usable only when the money covers the price; a stale tap buys nothing.
  if (flow->MONEY() >= price) {
    auto* data = DataManager::I();
    data->UnlockChapter(flow->Level_Playing());
    flow->SetMONEY(flow->MONEY() - price);
    SaturatingIncrement(data->MissionData().unlockChapter);
    ToolConfig::I()->CheckMissionCompleted();
    // Saved after the unlock, the payment and the mission count, so that one save covers them all.
    data->SaveData();
    BackToLobby();
  }
  ServicesManager::I()->ButtonClick("PanelUnlockChapter", "Button_Unlock");
}

void PanelUnlockChapter::ClickNoThanks() {
  auto* flow = GamePlayMananager::I();
  // The selected level may lie in the locked chapter, so another is chosen before InitGame sets up
  // the game.
  flow->SetLevel_Playing(LevelManager::I()->FindHigherLevelCanPlay());
  flow->InitGame();
  BackToLobby();
  ServicesManager::I()->ButtonClick("PanelUnlockChapter", "Button_NoThanks");
}

}  // namespace game
