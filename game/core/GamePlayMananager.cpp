/*
 * Runs a level from the lobby to its result and pays for it. InitGame loads the level and its
 * model, then CheckPreInit may move to another level and enter InitGame again. StartGame switches
 * to Playing, AddComboType collects the judgements, and GameOver or GameWin ends the level, both
 * acting only while the state is Playing. The level being played lives in Static, apart from this
 * component, while the highest level, money and upgrades live in DataManager's saved record.
 */
#include "game/core/GamePlayMananager.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefabLibrary.h"
#include "game/core/Static.h"
#include "game/core/TimeText.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolConfig.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/EffectController.h"
#include "game/play/ModelGame.h"
#include "game/play/ToolDrillControl.h"
#include "game/play/WorldContent.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"
#include "game/core/Saturating.h"

namespace game {

namespace {

// GameMaster::Start has the same three minutes written out for the start-up case, so the two need
// to change together.
constexpr double kOfflinePopUpSeconds = 3 * 60;

int CeilToIntSaturated(double v) {
  if (std::isnan(v)) return 0;
  double c = std::ceil(v);
  if (c >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (c <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(c);
}

bool FirstPlayTutorialPending(int levelPlaying) {
  return levelPlaying == 1 && engine::PlayerPrefs::GetInt("FIRST_PLAY_" + std::to_string(1), 0) == 0;
}

}  // namespace

// ---- properties ----

int GamePlayMananager::Level_Playing() const {
  // Clamps on reading and leaves the stored value alone. With 10 levels a stored 12 reads as 9,
  // and an empty list reads as 0. Callers rely on this to notice the end of the list: they set the
  // next index and see the old one come back.
  int count = static_cast<int>(LevelManager::I()->LevelDTOs().size());
  return std::clamp(Static::Level_Playing, 0, std::max(count - 1, 0));
}

void GamePlayMananager::SetLevel_Playing(int v) { Static::Level_Playing = v; }

int GamePlayMananager::LEVEL() const { return DataManager::I()->GameData().level; }

// Returns true when play reaches a level above the saved highest one. With the highest at 4,
// finishing 4 moves to 5, saves it and returns true, while finishing 2 again moves to 3 and
// returns false. On the last level the clamp holds the index in place.
bool GamePlayMananager::AdvanceLevel() {
  SetLevel_Playing(Level_Playing() + 1);
  if (Level_Playing() <= LEVEL()) return false;
  SetLEVEL(Level_Playing());
  return true;
}

void GamePlayMananager::SetLEVEL(int v) {
  DataManager::I()->GameData().level = v;
  DataManager::I()->SaveData();
}

int64_t GamePlayMananager::MONEY() const { return DataManager::I()->GameData().money; }

// The new balance is stored before the event goes out, so a listener that reads the money sees the
// new amount. The event carries the change, not the balance: going from 100 to 70 sends -30.
void GamePlayMananager::SetMONEY(int64_t v) {
  auto* data = DataManager::I();
  int64_t old = data->GameData().money;
  data->GameData().money = v;
  EventManager::UpdateMoney(SaturatingSub(v, old));
  data->SaveData();
}

void GamePlayMananager::AddMONEY(int64_t delta) { SetMONEY(SaturatingAdd(MONEY(), delta)); }

int GamePlayMananager::CapacityLevel() const { return DataManager::I()->GameData().capacity_multiplier_level; }
void GamePlayMananager::SetCapacityLevel(int v) {
  DataManager::I()->GameData().capacity_multiplier_level = v;
  DataManager::I()->SaveData();
}
int GamePlayMananager::QualityLevel() const { return DataManager::I()->GameData().quality_bonus_level; }
void GamePlayMananager::SetQualityLevel(int v) {
  DataManager::I()->GameData().quality_bonus_level = v;
  DataManager::I()->SaveData();
}
int GamePlayMananager::MarketingLevel() const { return DataManager::I()->GameData().marketing_factor_level; }
void GamePlayMananager::SetMarketingLevel(int v) {
  DataManager::I()->GameData().marketing_factor_level = v;
  DataManager::I()->SaveData();
}

// ---- hooks ----

void GamePlayMananager::Awake() {
  Singleton::Awake();
  // A duplicate component stops here, before it can change the level or use up the flag below.
  if (!IsInstance()) return;
  // A fresh entry starts at the saved highest level, while a play-again reload keeps the index
  // already in Static. The flag is cleared afterwards so that it counts for one load.
  if (!Static::IsPlayAgain) SetLevel_Playing(LEVEL());
  Static::IsPlayAgain = false;
}

void GamePlayMananager::Start() {
  InitGame();
  if (auto* ads = AdsManager::I()) ads->RequestReward();
}

void GamePlayMananager::SaveQuitTime() {
  DataManager::I()->GameData().timeQuitGame = TimeText::Now();
  DataManager::I()->SaveData();
}

void GamePlayMananager::OnApplicationPause(bool paused) {
  if (paused) {
    // The time saved here is what the resume branch below measures the absence from.
    SaveQuitTime();
    if (auto* notify = NotificationManager::I())
      notify->SendNotifyOfflineEarning(GameConfig::I()->GetOfflineEarningConfig(MarketingLevel()).value / 60.f);
    return;
  }
  if (FirstPlayTutorialPending(Level_Playing())) return;
  auto away = TimeText::SecondsSince(DataManager::I()->GameData().timeQuitGame);
  if (away && *away >= kOfflinePopUpSeconds) UIManager::I()->Show(TypePanelUI::PanelOfflineEarning, nullptr, 0.f);
}

void GamePlayMananager::OnApplicationFocus(bool focused) {
  // Losing focus is handled like a pause. Gaining it does nothing here, as the pop-up check
  // belongs to the resume branch of OnApplicationPause.
  if (focused) return;
  SaveQuitTime();
  if (auto* notify = NotificationManager::I())
    notify->SendNotifyOfflineEarning(GameConfig::I()->GetOfflineEarningConfig(MarketingLevel()).value / 60.f);
}

void GamePlayMananager::OnApplicationQuit() { SaveQuitTime(); }

// ---- level flow ----

void GamePlayMananager::InstantiateModel() {
  // Replaces _modelGame without destroying the previous model, so callers destroy that one first.
  // A template that lacks the ModelGame component gets one added below.
  auto prefab = PrefabLibrary::Find(_levelDTO.modelGame);
  engine::GameObject* go = nullptr;
  if (prefab) {
    go = engine::Instantiate(prefab, engine::vec3::zero, engine::quat::identity);
  } else {
    // Keep the flow going with an empty model rather than stopping in the lobby.
    engine::Log::Warning("No model template named \"" + _levelDTO.modelGame + "\" for " + _levelDTO.name);
    go = engine::GameObject::Create(_levelDTO.modelGame.empty() ? "ModelGame" : _levelDTO.modelGame);
  }
  auto* model = go ? go->GetComponent<game::ModelGame>() : nullptr;
  if (go && !model) model = go->AddComponent<game::ModelGame>();
  _modelGame = model;
}

void GamePlayMananager::InitGame() {
  // The pre-play checks may pick another level and come back here; a save that locks every level
  // must not make that endless.
  struct Depth {
    // Counts the nested InitGame calls. The destructor takes the count back on each way out,
    // including the early return below.
    int& d;
    explicit Depth(int& v) : d(++v) {}
    ~Depth() { --d; }
  } depth(_initDepth);
  // With 10 levels the limit is 12 nested calls, and the thirteenth logs the error and gives up.
  if (_initDepth > static_cast<int>(LevelManager::I()->LevelDTOs().size()) + 2) {
    engine::Log::Error("BUG: no playable level found from level " + std::to_string(Level_Playing()));
    return;
  }
  ResetVariable();
  _stateGame = TypeStateGame::Lobby;
  _levelDTO = LevelManager::I()->GetLevelByID(Level_Playing());
  _levelDifficult = LevelManager::I()->GetLevelDifficultByType(_levelDTO.typeDifficult);

  // In test mode the model already in the scene is looked up once and reused, and it is not
  // destroyed between levels.
  if (_isTest) {
    if (!_modelGameTest) _modelGameTest = engine::Object::FindObjectOfType<game::ModelGame>();
    _modelGame = _modelGameTest;
  } else {
    if (auto* old = _modelGame.Get()) engine::Object::Destroy(old->gameObject());
    InstantiateModel();
  }

  if (auto* model = _modelGame.Get()) {
    if (auto* cam = _maimCam.Get()) cam->SetBackgroundColor(model->SkyColor());
    if (auto* plane = _planeRenderer.Get()) {
      plane->material()->SetColor("_Color", WorldContent::Current().GroundColor(model->PlaneColor()));
      // The plane stays hidden during play, as does the shadow switched off below. GameOver and
      // GameWin bring both back.
      plane->gameObject()->SetActive(false);
    }
  }
  CameraFollow3D::I()->DisableShadown();
  if (auto* model = _modelGame.Get()) {
    model->Init();
    // The plane (and the ground under it) meets the product's underside.
    if (auto* plane = _planeRenderer.Get()) {
      engine::Vector3 p = plane->transform()->position();
      plane->transform()->SetPosition({p.x, model->Floor(), p.z});
    }
  }

  // An unknown tool id leaves the previous drill type in place.
  if (const ToolDTO* tool = ToolConfig::I()->GetToolByID(DataManager::I()->GameData().toolSelected))
    _typeToolDrill = tool->_typeDrill;

  // This may run InitGame again for another level. By the time it returns, the fields describe
  // that later level, and the event is sent once by the inner call and once more here, so
  // listeners have to cope with repeats.
  CheckPreInit();
  EventManager::InitGame();
}

void GamePlayMananager::ShowPanelIfMissionCompleted() {
  if (Static::IsMissionCompleted) UIManager::I()->Show(TypePanelUI::PanelMissionComplete, nullptr, 0.f);
}

void GamePlayMananager::CheckPreInit() {
  auto* data = DataManager::I();
  int playing = Level_Playing();
  const auto& products = data->GameData().productData;
  // The size test comes first to guard the index, and a level without a product record counts as
  // locked.
  bool unlocked = static_cast<size_t>(playing) < products.size() && products[static_cast<size_t>(playing)]._isUnlocked;

  if (unlocked) {
    // The level is unlocked but its chapter check fails, so play moves to the highest playable
    // level. The product screen is opened whether or not the level changed.
    if (!data->IsUnlockChapter(playing)) {
      int next = LevelManager::I()->FindHigherLevelCanPlay();
      // With no playable level to go to, re-entering would recurse without end.
      if (next != playing) {
        SetLevel_Playing(next);
        InitGame();
      }
      if (auto* product = UIManager::I()->GetPanel<ProductPanel>(TypePanelUI::PanelProduct)) {
        product->gameObject()->SetActive(true);
        product->Init();
      }
    }
    ShowPanelIfMissionCompleted();
    return;
  }

  std::string shownKey = "ShowSpecialPopUp_" + std::to_string(playing);
  // The offer for this level was made before, so the level is skipped this time. The key holds the
  // index, for example "ShowSpecialPopUp_7", which gives each level its own mark.
  if (engine::PlayerPrefs::GetInt(shownKey, 0) != 0) {
    AdvanceLevel();
    if (Level_Playing() == playing) {
      // The last level is a skipped special level: there is no next one, so go back to the
      // highest playable level instead of offering the same level again and again.
      int fallback = LevelManager::I()->FindHigherLevelCanPlay();
      SetLevel_Playing(fallback);
      if (fallback == playing) return;
      // The fallback can lie above the saved highest level, which is then raised to match.
      if (Level_Playing() > LEVEL()) SetLEVEL(Level_Playing());
    }
    InitGame();
    ShowPanelIfMissionCompleted();
    return;
  }

  auto* ui = UIManager::I();
  if (ui->IsPanelOn(TypePanelUI::PanelSpecialLevel)) {
    // We are inside the decline of the level before (two locked levels in a row): the decline
    // hides the offer panel and shows home once this returns, so an offer made now would vanish
    // and leave the player on an empty screen in front of a locked level. Go past it instead; it
    // is still offered when play reaches it afresh, and the product screen sells it.
    SetLevel_Playing(playing + 1);
    // An unchanged index means the clamp stopped at the last level, so the highest playable one is
    // tried. If that is this same level, returning ends the search.
    if (Level_Playing() == playing) {
      SetLevel_Playing(LevelManager::I()->FindHigherLevelCanPlay());
      if (Level_Playing() == playing) return;
    }
    if (Level_Playing() > LEVEL()) SetLEVEL(Level_Playing());
    InitGame();
    return;
  }
  // Marked as soon as the offer is made, whatever the answer, so the next visit takes the skip
  // branch above.
  engine::PlayerPrefs::SetInt(shownKey, 1);
  ui->Hide(TypePanelUI::PanelStart, nullptr);
  ui->Show(TypePanelUI::PanelSpecialLevel, nullptr, 0.f);
  ui->Hide(TypePanelUI::PanelAllGame, nullptr);
  if (auto* model = _modelGame.Get()) {
    model->MoveCamSpecialPanelShow();
    model->ShowFullObject();
  }
}

void GamePlayMananager::StartGame() {
  // The model receives the drill and the tool before the state changes and the start event goes
  // out.
  if (auto* model = _modelGame.Get()) model->SetUp(_toolDrillControl.Get(), DataManager::I()->GameData().toolSelected);
  UIManager::I()->Hide(TypePanelUI::PanelStart, nullptr);
  UIManager::I()->Show(TypePanelUI::PanelInGame, nullptr, 0.f);
  // Set before the event so that listeners already find the level in play. Until this point
  // GameOver and GameWin return without effect.
  _stateGame = TypeStateGame::Playing;
  EventManager::StartGame();
  if (auto* services = ServicesManager::I()) services->LevelStart();
}

void GamePlayMananager::AddComboType(TypeCombo type) {
  _typeCombos.push_back(type);
  if (type == TypeCombo::Bad) {
    ++_totalComboBad;
    // The third Bad ends the level, with the panel delayed by 0.75. Testing for equality means
    // that a fourth one does not ask again.
    if (_totalComboBad == 3) GameOver(game::TypeGameOver::BadManyTimes, 0.75f);
  }
}

void GamePlayMananager::GameOver(game::TypeGameOver type, float delayShowUI) {
  // Lets the first result stand: a win or a loss that arrives after the level has ended is
  // ignored.
  if (_stateGame != TypeStateGame::Playing) return;
  _typeGameOver = type;
  _stateGame = TypeStateGame::GameOver;
  CameraFollow3D::I()->EnableShadown();
  if (auto* plane = _planeRenderer.Get()) plane->gameObject()->SetActive(true);
  if (auto* model = _modelGame.Get()) model->FallDown();
  if (auto* hud = UIManager::I()->GetPanel<PanelInGame>(TypePanelUI::PanelInGame)) hud->HideButtonReplay();
  UIManager::I()->Show(TypePanelUI::PanelGameOver, nullptr, delayShowUI);
  if (auto* services = ServicesManager::I()) services->GameOver();
}

void GamePlayMananager::GameWin() {
  if (_stateGame != TypeStateGame::Playing) return;
  _stateGame = TypeStateGame::GameWin;
  CameraFollow3D::I()->EnableShadown();
  if (auto* plane = _planeRenderer.Get()) plane->gameObject()->SetActive(true);

  // The order matters. The coins are worked out from the combos of this level, and the multiplier
  // is picked from the completed count before CompletedLevel raises it and moves the index on.
  CalculatorCoin();
  RandomValueMultipleMoney();
  CompletedLevel();

  AddMONEY(Money_In_Game());

  if (auto* hud = UIManager::I()->GetPanel<PanelInGame>(TypePanelUI::PanelInGame)) hud->HideButtonReplay();
  UIManager::I()->Show(TypePanelUI::PanelGameWin, nullptr, 0.f);
  EffectController::I()->PlayEffect(TypeEffect::Eff_Win, engine::vec3::zero, engine::quat::Euler(0.f, 0.f, 0.f), 2.5f);

  // CompletedLevel has already advanced the index, so this is the level to come. Winning index 5
  // gives 6, the lowest value that passes both tests, followed by 9 and 12.
  int next = Level_Playing();
  if (next > 4 && next % 3 == 0 && engine::PlayerPrefs::GetInt("ShowRateVintora", 0) == 0)
    UIManager::I()->Show(TypePanelUI::PanelRating, nullptr, 0.f);
}

void GamePlayMananager::CalculatorCoin() {
  size_t n = _typeCombos.size();
  size_t k = 0;
  for (TypeCombo c : _typeCombos)
    if (c == TypeCombo::Perfect) ++k;
  // A win with no judged screw would divide 0 by 0.
  float p = n ? static_cast<float>(k) / static_cast<float>(n) : 0.f;
  // The share is a fraction from 0 to 1: 3 Perfect out of 4 gives 0.75. A special level adds its
  // bonus on top, after the upgrade factors, so they do not scale it.
  int earning = GetEarningCoin(_levelDTO, p);
  if (_levelDTO.isSpecialLevel) earning = SaturatingAdd(earning, _levelDTO.moneyBonus);
  _moneyInGame = earning;
}

// Raises the base coin by the perfect share, rounds up, then applies the sum of the two upgrade
// values and rounds up again. With a base of 100, a share of 0.25, q 1.5 and m 0.25, a is 125 and
// the result 187.5 + 31.25 = 218.75, paid as 219.
int GamePlayMananager::GetEarningCoin(const game::LevelDTO& levelDTO, float percentPerfect) const {
  float q = GameConfig::I()->GetScrewQualityConfig(CapacityLevel()).value;
  float m = GameConfig::I()->GetMoneyBonusConfig(QualityLevel()).value;
  double raised = levelDTO.baseCoin + levelDTO.baseCoin * static_cast<double>(percentPerfect);
  // Going through float drops the tiny excess that the share brings along. A share of 0.2f on a
  // base of 100 gives about 120.0000003 in double, which would round up to 121, but as a float it
  // is 120.
  int a = CeilToIntSaturated(static_cast<double>(static_cast<float>(raised)));
  float af = static_cast<float>(a);
  float result = q * af + m * af;
  return CeilToIntSaturated(static_cast<double>(result));
}

void GamePlayMananager::RandomValueMultipleMoney() {
  static constexpr int kMultipliers[3] = {2, 3, 5};
  // The pick is a fixed cycle and not a random one: counts 0, 1, 2, 3 give 2, 3, 5, 2. The
  // remainder of a negative count is negative in C++, so it is shifted back into the table's
  // range.
  int r = Static::CompletedLevelCount % 3;
  if (r < 0) r += 3;
  Static::ValueMultipleMoney = kMultipliers[r];
}

void GamePlayMananager::CompletedLevel() {
  SaturatingIncrement(Static::CompletedLevelCount);
  auto* data = DataManager::I();
  auto& gd = data->GameData();
  // Taken before AdvanceLevel changes the index, so the pass mark lands on the level just
  // finished.
  int playing = Level_Playing();
  if (static_cast<size_t>(playing) < gd.productData.size()) gd.productData[static_cast<size_t>(playing)]._isPass = true;
  if (auto* services = ServicesManager::I()) services->LevelComplete();
  // These two counters rise when a new highest level is reached, while completeLevel below also
  // counts replays.
  if (AdvanceLevel()) {
    SaturatingIncrement(gd.missionData.playNewLevel);
    SaturatingIncrement(gd.totalLevelDone);
  }
  SaturatingIncrement(gd.missionData.completeLevel);
  ToolConfig::I()->CheckMissionCompleted();
  // AdvanceLevel may already have saved, but that was before the mission counters changed, so the
  // record is saved again.
  data->SaveData();
}

void GamePlayMananager::RestartGame(float delay, std::function<void()> callBack) {
  Static::IsCanWatchAdsInMainMenu = true;
  // Stops the running tweens before the reload is started. Placed after LoadScene, it could also
  // stop tweens which that call had just begun.
  engine::tween::KillAll();
  // Without the overlay the scene loads directly, and delay and callBack are not used.
  if (auto* overlay = UIAllGame::I()) overlay->LoadScene(1, delay, std::move(callBack));
  else engine::SceneManager::LoadScene(1);
}

void GamePlayMananager::ReplayGame() {
  // The callback runs while the screen is covered, possibly frames later: hold the controller
  // weakly, since a reload in between frees it.
  engine::Ref<GamePlayMananager> self(this);
  UIAllGame::I()->DoFade(
      [self] {
        GamePlayMananager* flow = self.Get();
        if (!flow) return;
        // A replay clears the tallies and rebuilds the model for the current _levelDTO. It does
        // not go through InitGame, so the level is not chosen again and no offer is checked.
        flow->ResetVariable();
        if (auto* model = flow->_modelGame.Get()) {
          // The drill may hang under the old model, and destroying that object would take its
          // children with it, so the drill is moved out first.
          if (auto* holder = flow->_toolDrillControl.Get()) holder->transform()->SetParent(flow->transform()->parent());
          engine::Object::Destroy(model->gameObject());
        }
        flow->InstantiateModel();
        if (auto* model = flow->_modelGame.Get()) {
          model->Init();
          EventManager::InitGame();
          model->SetUp(flow->_toolDrillControl.Get(), DataManager::I()->GameData().toolSelected);
        } else {
          EventManager::InitGame();
        }
        EventManager::StartGame();
      },
      [] {});
}

// Progress is the number of judgements over the number of the model's states: 3 of 12 gives 0.25.
// A missing model or an empty list gives 0, which also avoids dividing by zero.
float GamePlayMananager::GetLevelProgress() const {
  auto* model = _modelGame.Get();
  if (!model || model->ObjectGameStates().empty()) return 0.f;
  return static_cast<float>(_typeCombos.size()) / static_cast<float>(model->ObjectGameStates().size());
}

int GamePlayMananager::GetCurrentState() const {
  auto* model = _modelGame.Get();
  return model ? model->CurrentState() : 0;
}

// Clears the tallies of one attempt. InitGame and ReplayGame both call it, since combos left over
// would count towards the coins, the progress and the limit of three Bad.
void GamePlayMananager::ResetVariable() {
  _totalComboBad = 0;
  _moneyInGame = 0;
  _typeCombos.clear();
}

}  // namespace game
