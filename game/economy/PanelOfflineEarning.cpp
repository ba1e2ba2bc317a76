/*
 * Turns the time since the saved quit time into money at the marketing rate and pays it out,
 * doubled after a rewarded video. ActiveMe fixes the sum in _moneyEarning through LoadUI. Both
 * buttons end in Collect, which empties that field, pays, hides the panel and then runs a pending
 * scene reload.
 */
#include "game/economy/PanelOfflineEarning.h"

#include <cmath>
#include <limits>

#include "engine/platform/Clock.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/core/UtilGame.h"
#include "game/economy/GameConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

int PanelOfflineEarning::Amount(double minutesAway, float ratePerHour) {
  // For example, 30 minutes at 2.5 an hour make 1.25, which is paid as 2.
  float amount = static_cast<float>(minutesAway * static_cast<double>(ratePerHour) / 60.0);
  // The negated test also catches NaN, which must not reach the cast to int.
  if (!(amount > 0.f)) return 0;
  // Converted through double: the float just below 2^31 and anything above saturate.
  double up = std::ceil(static_cast<double>(amount));
  if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(up);
}

void PanelOfflineEarning::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  LoadUI();
  Static::IsShowOfflineEarning = true;
  auto* ads = AdsManager::I();
  if (auto* x2 = _btnCollectX2.Get()) x2->SetActive(ads && ads->IsHasRewardVideo());
}

void PanelOfflineEarning::DeActiveMe(Action callBack) {
  PanelBase::DeActiveMe(std::move(callBack));
  Static::IsShowOfflineEarning = false;
}

void PanelOfflineEarning::LoadUI() {
  double minutes = 0.0;
  // A quit time that does not parse leaves the span at 0, so the amount is 0.
  if (auto quit = engine::DateTime::Parse(DataManager::I()->GameData().timeQuitGame))
    minutes = (engine::Clock::Now() - *quit).TotalMinutes();
  float rate = GameConfig::I()->GetOfflineEarningConfig(GamePlayMananager::I()->MarketingLevel()).value;
  _moneyEarning = Amount(minutes, rate);
  if (auto* label = _tmpValueCollect.Get()) label->SetText("$" + UtilGame::FormatMoneyUnit(_moneyEarning));
}

void PanelOfflineEarning::Collect(int64_t amount) {
  // Paid once: a second tap while the panel plays its exit pays nothing more.
  _moneyEarning = 0;
  // The parameter is a copy made before the field was cleared, so this payment is still whole.
  GamePlayMananager::I()->AddMONEY(amount);
  UIManager::I()->Hide(TypePanelUI::PanelOfflineEarning, nullptr);
  CheckReloadScene();
}

void PanelOfflineEarning::ClickCollect() {
  Collect(_moneyEarning);
  if (auto* services = ServicesManager::I()) services->ButtonClick("PanelOfflineEarnings", "Button_Collect");
}

void PanelOfflineEarning::ClickCollectX2() {
  if (auto* ads = AdsManager::I()) {
    engine::Ref<PanelOfflineEarning> self(this);
    ads->ShowReward("ad_rewardothers", "Double Your Reward", [self] {
      // Read when the reward arrives: after a plain collect in the meantime there is 0 left to
      // double. Widened before doubling, because 2 × 2147483647 does not fit an int.
      if (auto* panel = self.Get()) panel->Collect(2 * static_cast<int64_t>(panel->_moneyEarning));
    });
  }
  if (auto* services = ServicesManager::I()) services->ButtonClick("PanelOfflineEarnings", "Button_CollectX2");
}

void PanelOfflineEarning::CheckReloadScene() {
  if (!Static::IsNeedReloadSceneInOfflineEarning) return;
  // Cleared before the restart, so a repeated Collect does not ask for a second one.
  Static::IsNeedReloadSceneInOfflineEarning = false;
  GamePlayMananager::I()->RestartGame(1.f, nullptr);
}

}  // namespace game
