/*
 * Builds a small playable level in code and steps it frame by frame. MakeProduct describes the
 * model, LoadGame registers it as a prefab and loads a scene whose level refers to it by name, and
 * the accessors then reach the running flow, model and screws. Tests feed the pointer and advance
 * time through Frame, on which the longer steps are built. The accessors need LoadGame to have run
 * first.
 */
#pragma once
// Fixture for level-play tests: a game scene with the stores, plain panels, the camera director,
// the tool holder and the flow controller, playing a small model built in code. Input goes
// through the real pointer path, one published frame per tick.
#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameContent.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefabLibrary.h"
#include "game/core/Static.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ToolConfig.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/ModelGame.h"
#include "game/play/PlayContent.h"
#include "game/play/Screw.h"
#include "game/play/ToolDrill.h"
#include "game/play/ToolDrillControl.h"
#include "game/scenes/GameWorld.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelInGame.h"
#include "tests/game/core/GameFixture.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"

namespace playtest {

using namespace game;
using engine::Vector3;

/// A floating base, and one part per stage after the first that slides in from the front when
/// `slide` says so. Screws face up, 0.2 above their parts.
inline ProductDef MakeProduct(int stages, std::vector<bool> slide = {}) {
  // Tests depend on these measurements. The base is centred at 0.6 and 0.2 high, so it spans 0.5
  // to 0.7.
  ProductDef d;
  d.posCamWin = {0.f, 2.f, -3.f};
  d.posCamLose = {0.f, 3.f, -4.f};
  NodeDef base;
  base.name = "Base";
  base.shape = "box";
  base.size = {1.f, 0.2f, 1.f};
  base.position = {0.f, 0.6f, 0.f};
  d.parts.push_back(base);
  for (int i = 0; i < stages; ++i) {
    ScrewDef s;
    // The x position repeats every three stages: -0.4, 0, 0.4, then -0.4 again for stage 3.
    s.position = {-0.4f + 0.4f * static_cast<float>(i % 3), 0.9f, 0.f};
    // A list shorter than the number of stages is allowed; stages past its end slide nothing.
    if (i < static_cast<int>(slide.size()) && slide[static_cast<size_t>(i)]) {
      NodeDef p;
      p.name = "Part" + std::to_string(i);
      p.shape = "box";
      p.size = {0.2f, 0.3f, 0.2f};
      // With a height of 0.3 the part spans 0.2 to 0.5, so its top meets the base's underside.
      p.position = {s.position.x, 0.35f, 0.3f};
      d.parts.push_back(p);
      // The index is taken after the push and need not equal the stage number: with {false, false,
      // true}, stage 2 slides in parts[1], which is named Part2.
      s.slidePart = static_cast<int>(d.parts.size()) - 1;
      s.posStart = {0.f, 0.f, -1.f};
    }
    d.stages.push_back(s);
  }
  return d;
}

class PlayFixture : public enginetest::EngineTest {
 protected:
  // Loading the content also registers the rig prefabs that Tools() refers to by name. A test may
  // call TearDown and SetUp itself to start over between cases, so the pair has to stay
  // repeatable.
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
    std::string error;
    ASSERT_TRUE(PlayContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  }
  void TearDown() override {
    EngineTest::TearDown();
    Fresh();
  }
  // Resets state held in statics, which would otherwise carry over from one test to the next.
  static void Fresh() {
    gametest::ResetGameState();
    engine::Input::Reset();
    engine::EventSystem::SetProvider(nullptr);
    engine::Haptics::ResetCounts();
  }

  /// Tools: 0 robot arm (bonus 0), 1 screwdriver (10), 2 drill machine (50).
  static ToolCatalogue Tools() {
    ToolCatalogue c;
    const char* rigs[] = {"robot_arm", "tuvit", "drill_machine"};
    // The bonus is a percentage of the perfect band and is taken from the bad one. With bands of
    // 0.5 and 0.1, a bonus of 10 gives 0.49 and 0.11, and 50 gives 0.45 and 0.15.
    int bonus[] = {0, 10, 50};
    for (int i = 0; i < 3; ++i) {
      ToolDTO t;
      // The loop index serves as tool id, drill type and position in both arrays, so their order
      // must match the TypeToolDrill values.
      t._id = i;
      t._typeDrill = static_cast<TypeToolDrill>(i);
      t._toolDrill = rigs[i];
      t._percentPerfectPlus = bonus[i];
      t._isDefault = true;
      c.tools.push_back(t);
    }
    return c;
  }

  /// The game scene with `product` as the level's model, loaded and in the lobby.
  void LoadGame(ProductDef product, LevelDifficult difficulty = {}, int toolSelected = 0) {
    PrefabLibrary::Register("test_model", PlayContent::ProductPrefab("test_model", std::move(product)));
    // Kept in members because the scene builder below runs when the scene loads and reaches them
    // through this.
    difficulty_ = difficulty;
    toolSelected_ = toolSelected;
    engine::SceneManager::RegisterScene(1, "Game", [this] {
      // A local catalogue is applied to the scene's components, so the shared
      // GameContent::Current() is left alone.
      GameContent content;
      LevelDTO level;
      level.name = "Level 1";
      level.modelGame = "test_model";
      level.baseCoin = 100.0;
      content.levels.levels = {level};
      content.levels.chapters = {{"Chapter 1", 0}};
      content.levels.difficulties = {difficulty_};
      content.tools = Tools();
      content.economy.comboConfigs = {{"Bad", TypeCombo::Bad, engine::Color::red()},
                                      {"Good", TypeCombo::Good, engine::Color::yellow()},
                                      {"Perfect", TypeCombo::Perfect, engine::Color::green()}};
      content.economy.rotMatColor = engine::Color::white();
      content.economy.screwQualityConfig = {{"Level 0", 0, 1.0f, 0}};
      content.economy.moneyBonusConfig = {{"Level0", 0, 0.0f, 0}};
      content.economy.offlineEarningConfig = {{"Level0", 0, 60.0f, 0}};
      content.Apply(*engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>());
      content.Apply(*engine::GameObject::Create("ToolConfig")->AddComponent<ToolConfig>());
      content.Apply(*engine::GameObject::Create("GameConfig")->AddComponent<GameConfig>());
      engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
      auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      for (auto type : {TypePanelUI::PanelStart, TypePanelUI::PanelInGame, TypePanelUI::PanelGameOver,
                        TypePanelUI::PanelGameWin, TypePanelUI::PanelAllGame}) {
        auto* go = engine::GameObject::Create(ToString(type));
        PanelBase* panel = type == TypePanelUI::PanelInGame ? go->AddComponent<PanelInGame>() : go->AddComponent<PanelBase>();
        // Only the start panel is active, which matches a game waiting in the lobby.
        go->SetActive(type == TypePanelUI::PanelStart);
        ui->_panelDTOs.push_back({ToString(type), type, panel});
      }
      auto* camGo = engine::GameObject::Create("Main Camera");
      camGo->tag = "MainCamera";
      auto* cam = camGo->AddComponent<engine::Camera>();
      auto* director = camGo->AddComponent<CameraFollow3D>();
      director->m_IsNeedDestroy = true;
      director->_camera = cam;
      holder_ = engine::GameObject::Create("ToolDrillControl")->AddComponent<ToolDrillControl>();
      auto* plane = engine::GameObject::Create("Plane")->AddComponent<engine::MeshRenderer>(
          engine::primitives::Plane({40.f, 40.f}), engine::Material::Make(engine::Color::white(), "Plane"));
      BuildPlayWorld(plane->transform());
      auto* flow = engine::GameObject::Create("GamePlayMananager")->AddComponent<GamePlayMananager>();
      // The flow controller's references are wired before the scene's first frame runs.
      flow->_maimCam = cam;
      flow->_planeRenderer = plane;
      flow->_toolDrillControl = holder_;
    });
    engine::SceneManager::LoadScene(1);
    Frames(1);
    // DataManager belongs to the scene, so the tool can be chosen only once the scene is up. The
    // second frame then runs with that choice in place.
    DataManager::Current()->GameData().toolSelected = toolSelected_;
    Frames(1);
  }

  static GamePlayMananager* Flow() { return GamePlayMananager::Current(); }
  static ModelGame* Model() { return Flow()->ModelGame(); }
  // The index is not range checked; it must be below the product's stage count.
  static Screw* ScrewAt(int i) { return Model()->ObjectGameStates()[static_cast<size_t>(i)].screw.Get(); }
  ToolDrillControl* Holder() const { return holder_.Get(); }

  /// One frame, with the input fed since the last one published first.
  static void Frame() {
    // Publishing comes before the tick, so a press fed just before Frame is seen in that same
    // frame.
    engine::Input::NewFrame();
    engine::Engine::Tick(enginetest::kFrame);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounds to the nearest frame at 60 a second. Without the added half, a product that lands just
  // under a whole number would lose a frame.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  /// Advances until the current stage's screw is armed (at most 3 s).
  static bool UntilArmed() {
    // The check comes before the step, so no time passes if a screw is armed already. The one
    // after the loop covers the last of the 180 frames.
    for (int i = 0; i < 180; ++i) {
      if (ArmedScrew()) return true;
      Frame();
    }
    return ArmedScrew() != nullptr;
  }
  // Down and Up use the same point, so a press made with them never counts as a drag.
  static void Down() { engine::Input::PointerDown(270.f, 480.f); }
  static void Up() { engine::Input::PointerUp(270.f, 480.f); }
  /// Press frame, `held` held frames, release frame.
  static void Drive(int held) {
    Down();
    Frame();
    Frames(held);
    Up();
    Frame();
  }

  LevelDifficult difficulty_;
  int toolSelected_ = 0;
  engine::Ref<ToolDrillControl> holder_;
};

}  // namespace playtest
