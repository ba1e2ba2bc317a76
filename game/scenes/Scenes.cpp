#include "game/scenes/Scenes.h"

#include <cstdio>

#include "engine/backend/App.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameContent.h"
#include "game/core/GameMaster.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/Static.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ToolConfig.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/EffectController.h"
#include "game/play/PlayFxScene.h"
#include "game/play/PlayWorld.h"
#include "game/play/ToolDrillControl.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameSceneUI.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

template <class T>
T* AddManager(const char* name) {
  auto* go = engine::GameObject::Create(name);
  return go->AddComponent<T>();
}

void BuildLoadingScene() { BuildLoadingUI(); }

void BuildGameScene() {
  const GameContent& content = GameContent::Current();
  // The save store reads the catalogues while it wakes, and the flow controller reads the save
  // while it wakes: build them in that order.
  content.Apply(*AddManager<LevelManager>("LevelManager"));
  content.Apply(*AddManager<ToolConfig>("ToolConfig"));
  content.Apply(*AddManager<GameConfig>("GameConfig"));
  AddManager<DataManager>("DataManager");
  BuildCurtain();
  BuildGameUI(*AddManager<UIManager>("UIManager"));

  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0.f, 3.f, -6.f});
  auto* cam = camGo->AddComponent<engine::Camera>();
  camGo->AddComponent<CameraFollow3D>()->m_IsNeedDestroy = true;

  auto* lightGo = engine::GameObject::Create("Directional Light");
  lightGo->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  lightGo->AddComponent<engine::Light>();
  BuildCameraAndScenery();

  auto* planeGo = engine::GameObject::Create("Plane");
  auto* plane = planeGo->AddComponent<engine::MeshRenderer>(engine::primitives::Plane({40.f, 40.f}),
                                                             engine::Material::Make(engine::Color::white(), "Plane"));

  auto* holder = engine::GameObject::Create("ToolDrillControl")->AddComponent<ToolDrillControl>();
  BuildPlayWorld(planeGo->transform());

  auto* flow = AddManager<GamePlayMananager>("GamePlayMananager");
  flow->_maimCam = cam;
  flow->_planeRenderer = plane;
  flow->_toolDrillControl = holder;

  AddManager<GameMaster>("GameMaster");

  // Services and overlay managers, bare until their own work fills them in.
  AddManager<ServicesManager>("ServicesManager");
  AddManager<NotificationManager>("NotificationManager");
  AddManager<AdsManager>("AdsManager");
  AddManager<UIAllGame>("UIAllGame");
}

json SaveJson() {
  std::string text = engine::PlayerPrefs::GetString(DataManager::KEY_DATA, "");
  if (text.empty()) return nullptr;
  json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? json(nullptr) : j;
}

void RegisterSnapshot() {
  using engine::Snapshot;
  auto data = [] { return DataManager::Current(); };
  auto flow = [] { return GamePlayMananager::Current(); };
  Snapshot::Register("state", [flow]() -> json { return flow() ? ToString(flow()->StateGame()) : "None"; });
  Snapshot::Register("Level_Playing", [flow]() -> json { return flow() ? flow()->Level_Playing() : Static::Level_Playing; });
  Snapshot::Register("LEVEL", [data]() -> json { return data() ? json(data()->GameData().level) : json(nullptr); });
  Snapshot::Register("MONEY", [data]() -> json { return data() ? json(data()->GameData().money) : json(nullptr); });
  Snapshot::Register("CapacityLevel", [data]() -> json {
    return data() ? json(data()->GameData().capacity_multiplier_level) : json(nullptr);
  });
  Snapshot::Register("QualityLevel", [data]() -> json {
    return data() ? json(data()->GameData().quality_bonus_level) : json(nullptr);
  });
  Snapshot::Register("MarketingLevel", [data]() -> json {
    return data() ? json(data()->GameData().marketing_factor_level) : json(nullptr);
  });
  Snapshot::Register("Money_In_Game", [flow]() -> json { return flow() ? flow()->Money_In_Game() : 0; });
  Snapshot::Register("combos", [flow]() -> json {
    json a = json::array();
    if (flow())
      for (TypeCombo c : flow()->TypeCombos()) a.push_back(ToString(c));
    return a;
  });
  Snapshot::Register("save", [] { return SaveJson(); });
  Snapshot::Register("static", [] { return Static::ToJson(); });
}

}  // namespace

bool RegisterScenes(const engine::AppConfig& config) {
  std::string error;
  if (!GameContent::Current().Load(config.contentDir, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (!RegisterPlay(config)) return false;
  engine::SceneManager::RegisterScene(0, "Loading", BuildLoadingScene);
  engine::SceneManager::RegisterScene(1, "Game", BuildGameScene);
  RegisterSnapshot();
  RegisterScreenAutomation();
  if (!AutoPlayer::Install(config)) return false;
  // A script's restart is a new process: the process-wide flags and the bus start afresh.
  engine::App::RegisterRestartHook("game.core", [] {
    Static::Reset();
    EventManager::Clear();
  });
  return true;
}

}  // namespace game
