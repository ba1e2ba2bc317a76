#pragma once
// Fixture for game tests: a fresh runtime, in-memory stored settings, the manual clock, and small
// catalogues built in code.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameContent.h"
#include "game/core/GameMaster.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefabLibrary.h"
#include "game/core/Static.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolConfig.h"
#include "game/play/ModelGame.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"

namespace gametest {

using namespace game;

struct Catalogue {
  LevelCatalogue levels;
  EconomyTables economy;
  ToolCatalogue tools;
};

/// `levelCount` levels (baseCoin 100, one Easy profile), chapters of twelve, two tools (the first
/// default), and one-row tables of value 1.0 (capacity) and 0.0 (quality).
inline Catalogue MakeCatalogue(int levelCount, std::set<int> special = {}, int chapterCount = -1) {
  Catalogue c;
  for (int i = 0; i < levelCount; ++i) {
    LevelDTO l;
    l.name = "Level " + std::to_string(i + 1);
    l.id = i;
    l.modelGame = "model";
    l.baseCoin = 100.0;
    l.isSpecialLevel = special.count(i) != 0;
    l.moneyBonus = 400;
    c.levels.levels.push_back(l);
  }
  if (chapterCount < 0) chapterCount = (levelCount + 11) / 12;
  for (int j = 0; j < chapterCount; ++j) c.levels.chapters.push_back({"Chapter " + std::to_string(j + 1), 1000});
  c.levels.difficulties.push_back(LevelDifficult{});
  ToolDTO t0;
  t0._id = 0;
  t0._isDefault = true;
  ToolDTO t1;
  t1._id = 1;
  t1._typeTool = TypeTool::Rare;
  c.tools.tools = {t0, t1};
  c.economy.comboConfigs = {{"Bad", TypeCombo::Bad}, {"Good", TypeCombo::Good}, {"Perfect", TypeCombo::Perfect}};
  c.economy.screwQualityConfig = {{"Level 0", 0, 1.0f, 0}};
  c.economy.moneyBonusConfig = {{"Level0", 0, 0.0f, 0}};
  c.economy.offlineEarningConfig = {{"Level0", 0, 60.0f, 0}};
  return c;
}

/// What one test of the game may leave behind for the next: settings, clock, seed, process flags,
/// bus subscriptions and registered prefabs.
inline void ResetGameState() {
  engine::PlayerPrefs::Close();
  engine::Clock::Reset();
  engine::Random::InitState(1);
  Static::Reset();
  EventManager::Clear();
  PrefabLibrary::Clear();
}

class GameFixture : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Fresh();
  }
  static void Fresh() { ResetGameState(); }

  /// The catalogues and the save store, awake, in the active scene (the save store loads at once).
  void BuildStores(const Catalogue& c) {
    engine::BuildScope scope;
    AddStores(c);
  }

  static void AddStores(const Catalogue& c) {
    GameContent content;
    content.levels = c.levels;
    content.economy = c.economy;
    content.tools = c.tools;
    content.Apply(*engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>());
    content.Apply(*engine::GameObject::Create("ToolConfig")->AddComponent<ToolConfig>());
    content.Apply(*engine::GameObject::Create("GameConfig")->AddComponent<GameConfig>());
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
  }

  /// The level model every catalogue of these tests names: five stages, no parts.
  static void RegisterStubModel() {
    PrefabLibrary::Register("model", engine::Prefab::Make("model", [](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("model", parent);
      go->AddComponent<ModelGame>()->_objectGameStates.resize(5);
      return go;
    }));
  }

  /// A game scene as index 1 with the stores, a panel manager with plain panels, the flow
  /// controller and the start-up checks; loaded and past its first frame.
  void LoadGame(const Catalogue& c) {
    catalogue_ = c;
    RegisterStubModel();
    engine::SceneManager::RegisterScene(1, "Game", [this] {
      AddStores(catalogue_);
      auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      for (int t = 0; t < EnumCount<TypePanelUI>(); ++t) {
        auto type = static_cast<TypePanelUI>(t);
        auto* go = engine::GameObject::Create(ToString(type));
        PanelBase* panel;
        if (type == TypePanelUI::PanelProduct) panel = go->AddComponent<ProductPanel>();
        else if (type == TypePanelUI::PanelInGame) panel = go->AddComponent<PanelInGame>();
        else panel = go->AddComponent<PanelBase>();
        bool onAtStart = type == TypePanelUI::PanelStart || type == TypePanelUI::PanelAllGame;
        go->SetActive(onAtStart);
        ui->_panelDTOs.push_back({ToString(type), type, panel});
      }
      engine::GameObject::Create("GamePlayMananager")->AddComponent<GamePlayMananager>();
      engine::GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    });
    engine::SceneManager::LoadScene(1);
    Frames(2);
  }

  static GamePlayMananager* Flow() { return GamePlayMananager::Current(); }
  static GameData& Data() { return DataManager::Current()->GameData(); }
  static bool PanelOn(TypePanelUI type) {
    auto* ui = UIManager::Current();
    auto* panel = ui ? ui->GetPanel<PanelBase>(type) : nullptr;
    return panel && panel->gameObject()->activeSelf();
  }
  /// Starts play and wins, with the combos given.
  static void Win(std::vector<TypeCombo> combos = {TypeCombo::Perfect}) {
    Flow()->StartGame();
    for (auto c : combos) Flow()->AddComboType(c);
    Flow()->GameWin();
  }
  /// Reloads the game scene as the screens do after a level.
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    Frames(3);
  }
  static std::string SavedText() { return engine::PlayerPrefs::GetString(DataManager::KEY_DATA, ""); }

  Catalogue catalogue_;
};

}  // namespace gametest
