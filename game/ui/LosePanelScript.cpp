#include "game/ui/LosePanelScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CountdownBorder.h"

namespace game {

namespace tw = engine::tween;
using engine::tween::Ease;

void LosePanelScript::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  LoadUI();
}

void LosePanelScript::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

void LosePanelScript::LoadUI() {
  if (auto* des = _tmpDes.Get()) {
    switch (GamePlayMananager::I()->TypeGameOver()) {
      case TypeGameOver::ScrewTooMuch: des->SetText("You screwed too much!"); break;
      case TypeGameOver::BadManyTimes: des->SetText("Too many bad!"); break;
    }
  }
  // For the first 3 s only the skip offer shows.
  if (auto* b = _btnNoThanks.Get()) {
    b->transform()->SetLocalScale(engine::Vector3{0.f});
    tw::DOScale(b->transform(), 1.f, 0.5f).SetDelay(3.f).SetEase(Ease::OutBack);
  }
  StartCountdownBorder(_boder.Get());
}

void LosePanelScript::ClickSkipLevel() {
  engine::Ref<LosePanelScript> self(this);
  AdsManager::I()->ShowReward("ad_rewardothers", "Skip Level", [self] {
    // The ad manager outlives the scene: the grant may come after this screen is gone.
    if (auto* lose = self.Get()) lose->SkipLevel();
  });
  ServicesManager::I()->ButtonClick("PanelGameOver", "Button_SkipLevel");
}

void LosePanelScript::SkipLevel() {
  auto* flow = GamePlayMananager::I();
  // Whole coins, toward zero; content is validated, but a wild value must not wrap the money.
  double coins = std::trunc(flow->LevelDTO().baseCoin);
  constexpr double kMax = 9.2e18;
  if (std::isnan(coins)) coins = 0.0;
  coins = std::clamp(coins, -kMax, kMax);
  flow->AddMONEY(static_cast<int64_t>(coins));

  // The skipped level is not passed and counts for no mission.
  flow->AdvanceLevel();

  if (!Static::IsShowOfflineEarning) {
    flow->RestartGame(0.f, nullptr);
  } else {
    // The offline-earnings panel reloads when it closes.
    Static::IsNeedReloadSceneInOfflineEarning = true;
  }
}

void LosePanelScript::ClickNoThanks() {
  // Keeps the level being played across the reload instead of the highest one reached.
  Static::IsPlayAgain = true;
  GamePlayMananager::I()->RestartGame(0.f, nullptr);
  ServicesManager::I()->ButtonClick("PanelGameOver", "Button_PlayAgain");
}

}  // namespace game
