#pragma once
// The game scene with its real interface, for the collection screens and their notices; rewarded
// videos granted by hand.
#include "game/core/Static.h"
#include "game/economy/PanelMissionComplete.h"
#include "game/economy/PanelUnlockChapter.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolPanel.h"
#include "game/services/AdsManager.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {

class EconomyFixture : public EconomyScreensFixture {
 protected:
  template <class T>
  static T* Panel(TypePanelUI type) {
    return UIManager::I()->GetPanel<T>(type);
  }
  static ToolPanel* Tools() { return Panel<ToolPanel>(TypePanelUI::PanelTools); }
  static ProductPanel* Products() { return Panel<ProductPanel>(TypePanelUI::PanelProduct); }

  /// The ad service is up, so ShowReward keeps the request.
  static void AdsUp() { AdsManager::I()->_isInitialized = true; }
  /// The pending video pays out.
  static void GrantVideo() { AdsManager::I()->OnRewardedVideoReceivedRewardEvent(); }

  static bool ObjOn(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  static void Money(int64_t v) { Flow()->SetMONEY(v); }
};

}  // namespace economytest
