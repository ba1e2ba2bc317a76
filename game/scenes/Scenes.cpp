#include "game/scenes/Scenes.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/backend/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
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
#include "game/play/PlayContent.h"
#include "game/play/ToolDrillControl.h"
#include "game/scenes/Automation.h"
#include "game/scenes/FramePhase.h"
#include "game/scenes/GameSceneUI.h"
#include "game/scenes/GameWorld.h"
#include "game/scenes/LoadingScreen.h"
#include "game/play/WorldContent.h"
#include "game/services/AdsManager.h"
#include "game/services/AppAnalyticsInit.h"
#include "game/services/AttributionManager.h"
#include "game/services/LocalServices.h"
#include "game/services/NotificationManager.h"
#include "game/services/ProgressAnalyticsManager.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesManager.h"
#include "game/services/SocialEventsManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

template <class T>
T* AddManager(const char* name) {
  auto* go = engine::GameObject::Create(name);
  return go->AddComponent<T>();
}

void BuildSoundManager() {
  // It survives scene loads: a reload must not synthesise a catalogue only to discard it.
  if (SoundManager::Current()) return;
  // Built before it wakes: the catalogue is read once, at creation.
  engine::BuildScope scope;
  auto* go = engine::GameObject::Create("SoundManager");
  auto* sound = go->AddComponent<SoundManager>();
  sound->_sourceFX = engine::GameObject::Create("SourceFX", go->transform())->AddComponent<engine::AudioSource>();
  sound->_sourceMX = engine::GameObject::Create("SourceMX", go->transform())->AddComponent<engine::AudioSource>();
  sound->_soundObjects = SoundManager::DefaultCatalogue();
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

  engine::Camera* cam = BuildCameraAndScenery();

  auto* planeGo = engine::GameObject::Create("Plane");
  auto* plane = planeGo->AddComponent<engine::MeshRenderer>(engine::primitives::Plane({120.f, 120.f}),
                                                             engine::Material::Make(engine::Color::white(), "Plane"));
  // The ground only catches shadows: as a caster it would stretch the light's box over all of it
  // and leave the product's shadow a blur. Wide enough that its far edge stays above the view.
  plane->SetCastShadows(false);

  auto* holder = engine::GameObject::Create("ToolDrillControl")->AddComponent<ToolDrillControl>();
  BuildPlayWorld(planeGo->transform());

  auto* flow = AddManager<GamePlayMananager>("GamePlayMananager");
  flow->_maimCam = cam;
  flow->_planeRenderer = plane;
  flow->_toolDrillControl = holder;

  AddManager<GameMaster>("GameMaster");

  AddManager<AppAnalyticsInit>("AppAnalyticsInit");
  AddManager<ProgressAnalyticsManager>("ProgressAnalyticsManager");
  AddManager<AttributionManager>("AttributionManager");
  AddManager<SocialEventsManager>("SocialEventsManager");
  AddManager<ServicesManager>("ServicesManager");
  AddManager<NotificationManager>("NotificationManager");
  AddManager<AdsManager>("AdsManager");
  BuildSoundManager();
  AddManager<UIAllGame>("UIAllGame");
}

}  // namespace

bool RegisterScenes(const engine::AppConfig& config) {
  std::string error;
  if (!GameContent::Current().Load(config.contentDir, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (!PlayContent::Load(config.contentDir, error) || !WorldContent::Load(config.contentDir, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (!ServicesConfig::Load(config.contentDir, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  LocalServices::Install(engine::App::DataFolder(config));
  // Nothing is drawn headless: the effects' particles need their number, not their paths.
  engine::ParticleSystem::SetMotionSkipped(config.headless);
  engine::SceneManager::RegisterScene(0, "Loading", BuildLoadingScene);
  engine::SceneManager::RegisterScene(1, "Game", BuildGameScene);
  RegisterGameAutomation();
  engine::FrameStats::SetPhaseProvider(FramePhase);
  // A script's restart is a new process: the process-wide flags and the bus start afresh.
  engine::App::RegisterRestartHook("game.core", [] {
    Static::Reset();
    EventManager::Clear();
  });
  // A run on the script's clock (scripts, the bot, headless frames) leaves no quit time of that
  // clock in the save: played later on the real clock, it would pay for the years between the
  // script's date and today, or nothing until its date came round. Unknown, it counts as now.
  engine::App::RegisterExitHook("game.core", [] {
    if (!engine::Clock::manual()) return;
    if (auto* data = DataManager::Current()) {
      data->GameData().timeQuitGame.clear();
      data->SaveData();
    }
  });
  return true;
}

}  // namespace game
