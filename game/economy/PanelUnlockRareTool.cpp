/*
 * Offers one rare tool for a video, with a delayed way to refuse. SetRareTool has to come before
 * ActiveMe, which reads the sprite from _toolDTO. From then on _countdown, fed by Update, decides
 * when HoldCountdown and StartCountdown run. Both answers end in RestartGame, taking the tool
 * after its unlock is saved.
 */
#include "game/economy/PanelUnlockRareTool.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/play/ToolIcon.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CountdownBorder.h"

namespace game {

namespace tw = engine::tween;

void PanelUnlockRareTool::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  _countdown.Open();
  auto sprite = ToolIcon::Get(_toolDTO._toolDrill);
  if (auto* icon = _iconTool.Get()) icon->SetSprite(sprite);
  if (auto* outline = _iconToolOutLine.Get()) outline->SetSprite(sprite);
}

void PanelUnlockRareTool::Update() { _countdown.Update(); }

// Full ring, no way to decline yet, until the countdown begins.
void PanelUnlockRareTool::HoldCountdown() {
  // Running tweens are stopped first, or an earlier drain or growth would overwrite the values set
  // here.
  if (auto* ring = _borderBtnGetIt.Get()) {
    tw::Kill(ring);
    ring->SetFillAmount(1.f);
  }
  if (auto* lose = _btnLostIt.Get()) {
    tw::Kill(lose);
    lose->SetLocalScale(engine::Vector3{0.f});
  }
}

void PanelUnlockRareTool::StartCountdown() {
  if (auto* ring = _borderBtnGetIt.Get()) StartCountdownBorder(ring);
  // Grows from the zero scale that HoldCountdown left, and is complete after 3.5 s. OutBack
  // overshoots full size a little before settling.
  if (auto* lose = _btnLostIt.Get()) tw::DOScale(lose, 1.f, 0.5f).SetDelay(3.f).SetEase(tw::Ease::OutBack);
}

void PanelUnlockRareTool::ClickGetIt() {
  int id = _toolDTO._id;
  // The callback captures the id by value and not the panel, so the reward is granted even if the
  // panel is gone by then.
  AdsManager::I()->ShowReward("ad_rewardothers", "Get Rare Tool", [id] {
    auto* data = DataManager::I();
    auto& saved = data->GameData().toolData;
    // An id outside the saved list unlocks and selects nothing, yet the save and the reload still
    // follow.
    if (id >= 0 && static_cast<size_t>(id) < saved.size()) {
      saved[static_cast<size_t>(id)]._isUnlocked = true;
      data->GameData().toolSelected = id;
    }
    // Saved before the reload: the store is made anew with the next scene, and a kill in between
    // would lose the tool.
    data->SaveData();
    GamePlayMananager::I()->RestartGame(0.f, nullptr);
  });
  ServicesManager::I()->ButtonClick("PanelUnlockRareTool", "Button_GetIt");
}

void PanelUnlockRareTool::ClickLoseIt() {
  GamePlayMananager::I()->RestartGame(0.f, nullptr);
  ServicesManager::I()->ButtonClick("PanelUnlockRareTool", "Button_LoseIt");
}

}  // namespace game
