#pragma once
// The game's interface with the upgrade cards, the offline-earnings panel and the special-level
// offer, over small catalogues whose upgrade tables have three rows.
#include "game/economy/CapacityUpgradeUI.h"
#include "game/economy/MarketingUpgradeUI.h"
#include "game/economy/PanelOfflineEarning.h"
#include "game/economy/PanelSpecialLevel.h"
#include "game/economy/QualityUpgradeUI.h"
#include "game/services/AdsManager.h"
#include "tests/game/ui/ScreensFixture.h"

namespace economytest {

using namespace screenstest;

/// Capacity 1.0 / 1.1 / 1.2 for 0 / 100 / 140, quality 0 / 0.05 / 0.1 for 0 / 150 / 190,
/// marketing 100 / 110 / 121 per hour for 0 / 200 / 280.
inline Catalogue EconomyCatalogue(int levels = 12, std::set<int> special = {}) {
  Catalogue c = MakeCatalogue(levels, std::move(special));
  c.economy.screwQualityConfig = {{"Level 0", 0, 1.0f, 0}, {"Level 1", 1, 1.1f, 100}, {"Level 2", 2, 1.2f, 140}};
  c.economy.moneyBonusConfig = {{"Level0", 0, 0.0f, 0}, {"Level1", 1, 0.05f, 150}, {"Level2", 2, 0.1f, 190}};
  c.economy.offlineEarningConfig = {{"Level0", 0, 100.f, 0}, {"Level1", 1, 110.f, 200}, {"Level2", 2, 121.f, 280}};
  return c;
}

class EconomyScreensFixture : public ScreensFixture {
 protected:
  /// The game's interface with the start-up checks.
  void LoadEconomy(const Catalogue& c) {
    LoadScreens(c, [](UIManager&) { engine::GameObject::Create("GameMaster")->AddComponent<GameMaster>(); });
  }

  /// A save that has reached `level` with `money`, the upgrade tutorial already seen.
  static void Saved(int level, int64_t money, bool tutorialSeen = true) {
    GameData saved;
    saved.level = level;
    saved.money = money;
    engine::PlayerPrefs::SetString(DataManager::KEY_DATA, saved.ToText());
    if (tutorialSeen) engine::PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
  }

  template <class T>
  static T* Card() {
    auto* holder = Home()->_upgradeContain.Get();
    auto cards = holder->GetComponentsInChildren<T>(true);
    return cards.empty() ? nullptr : cards.front();
  }
  static PanelOfflineEarning* Offline() {
    return UIManager::I()->GetPanel<PanelOfflineEarning>(TypePanelUI::PanelOfflineEarning);
  }
  static PanelSpecialLevel* Special() {
    return UIManager::I()->GetPanel<PanelSpecialLevel>(TypePanelUI::PanelSpecialLevel);
  }
  /// A video service that is up with a video loaded; rewards are granted by hand.
  static AdsManager* VideoReady() {
    auto* ads = AdsManager::I();
    ads->_isInitialized = true;
    ads->_isVideoLoaded = true;
    return ads;
  }
  static std::string Text(const engine::ui::Label* l) { return l ? l->text() : "<none>"; }
};

}  // namespace economytest
