#include "game/scenes/AutoPlayer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/Enums.h"
#include "game/core/GamePlayMananager.h"
#include "game/play/Screw.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The ways on, most urgent first: pop-ups over the home or end screens go before the screens
// under them. Upgrade cards are tapped only for the tutorial, which closes on a purchase.
struct Exit {
  TypePanelUI panel;
  std::string_view binding;
};
constexpr Exit kExits[] = {
    {TypePanelUI::PanelTutorial, "CapacityUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelTutorial, "QualityUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelTutorial, "MarketingUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelNoAds, "PanelNoAds.ClickOK"},
    {TypePanelUI::PanelRating, "PanelRating.ClickClose"},
    {TypePanelUI::PanelUnlockRareTool, "PanelUnlockRareTool.ClickLoseIt"},
    // A completed mission covers Start; its one button leads through the tool collection.
    {TypePanelUI::PanelMissionComplete, "PanelMissionComplete.ClickUse"},
    {TypePanelUI::PanelTools, "ToolPanel.ClickClose"},
    // A locked chapter opens the product screen over home; the bot replays what it can reach.
    {TypePanelUI::PanelProduct, "ProductPanel.ClickClose"},
    {TypePanelUI::PanelSpecialLevel, "PanelSpecialLevel.ClickNoThanks"},
    {TypePanelUI::PanelGameWin, "WinPanelScript.ClickNoThanks"},
    {TypePanelUI::PanelGameWin, "WinPanelScript.ClickContinue"},
    {TypePanelUI::PanelGameOver, "LosePanelScript.ClickNoThanks"},
    {TypePanelUI::PanelStart, "StartPanelScript.ClickStartGame"},
};

// The first button bound to `binding` that a finger could press now: tappable, and the topmost
// thing under its centre (a player cannot press a button under a dimmed pop-up).
engine::ui::Button* PressableButton(std::string_view binding) {
  engine::ui::Button* found = nullptr;
  for (engine::Scene* scene : engine::SceneManager::loadedScenes()) {
    if (!scene) continue;
    scene->ForEachObject([&](engine::GameObject* go) {
      if (found || !go->activeInHierarchy()) return;
      for (auto& c : go->components()) {
        auto* b = dynamic_cast<engine::ui::Button*>(c.get());
        if (!b || !b->HasBinding(binding) || !b->IsTappable()) continue;
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(b->transform());
        if (!rt) continue;
        engine::GameObject* top = engine::ui::UIEventSystem::RaycastTop(rt->ScreenCenter());
        if (top && top != go && !top->transform()->IsChildOf(b->transform())) continue;
        found = b;
        return;
      }
    });
    if (found) break;
  }
  return found;
}

engine::Vector2 CentreOf(engine::ui::Button* b) {
  return static_cast<engine::ui::RectTransform*>(b->transform())->ScreenCenter();
}

std::string PanelsOn() {
  std::string out;
  auto* ui = UIManager::Current();
  for (int i = 0; ui && i < EnumCount<TypePanelUI>(); ++i) {
    auto type = static_cast<TypePanelUI>(i);
    if (!ui->IsPanelOn(type)) continue;
    if (!out.empty()) out += ' ';
    out += ToString(type);
  }
  return out.empty() ? "none" : out;
}

}  // namespace

void AutoPlayer::Install(int attempts) {
  auto* go = engine::GameObject::Create("AutoPlayer");
  go->AddComponent<AutoPlayer>()->_attemptsWanted = attempts;
  engine::SceneManager::DontDestroyOnLoad(go);
}

AutoPlayer::Band AutoPlayer::DrawBand() {
  int roll = engine::Random::Range(0, 100);
  if (roll < 70) return Band::Perfect;
  if (roll < 88) return Band::Good;
  if (roll < 97) return Band::Bad;
  return Band::Over;
}

TypeCombo AutoPlayer::TargetBand(Band band) {
  switch (band) {
    case Band::Bad: return TypeCombo::Bad;
    case Band::Good: return TypeCombo::Good;
    case Band::Perfect: return TypeCombo::Perfect;
    case Band::Over: break;
  }
  return TypeCombo::None;
}

std::string AutoPlayer::SummaryLine() const {
  long long level = -1, money = -1;
  if (auto* flow = GamePlayMananager::Current()) {
    level = flow->LEVEL();
    money = flow->MONEY();
  }
  char line[200];
  std::snprintf(line, sizeof line, "autoplay attempts=%d wins=%d losses=%d LEVEL=%lld MONEY=%lld frames=%lld", _attempts,
                _wins, _losses, level, money, static_cast<long long>(engine::Time::frameCount()));
  return line;
}

void AutoPlayer::Update() {
  if (_finished) return;
  const double dt = engine::Time::unscaledDeltaTime();
  _sinceProgress += dt;
  auto* flow = GamePlayMananager::Current();

  TrackAttempt(flow);
  if (_finished) return;

  switch (_phase) {
    case Phase::TapUp:
      engine::Input::PointerUp();
      _phase = Phase::Idle;
      _tapCooldown = 0.25;
      Progress();
      return;
    case Phase::Holding:
      UpdateHold(flow);
      return;
    case Phase::Released: {
      _releasedFor += engine::Time::deltaTime();
      Screw* screw = _screw.Get();
      bool judged = !screw || !screw->IsActive();
      if (judged || !flow || flow->StateGame() != TypeStateGame::Playing || _releasedFor > 2.0) _phase = Phase::Idle;
      return;
    }
    case Phase::Idle: break;
  }

  if (_sinceProgress >= kStuckSeconds) {
    FailStuck(flow);
    return;
  }
  if (_tapCooldown > 0.0) {
    _tapCooldown -= dt;
    return;
  }
  if (flow && flow->StateGame() == TypeStateGame::Playing) {
    if (Screw* screw = ArmedScrew()) {
      BeginHold(screw);
      return;
    }
  }
  TryTap(flow);
}

void AutoPlayer::TrackAttempt(GamePlayMananager* flow) {
  if (!flow) return;
  const TypeStateGame state = flow->StateGame();
  if (!_inAttempt) {
    if (state != TypeStateGame::Playing) return;
    _inAttempt = true;
    _attemptFlow = flow;
    _outcome = 0;
    Progress();
    return;
  }
  if (_attemptFlow) {
    if (_outcome != 0) return;
    if (state == TypeStateGame::GameWin) _outcome = 1;
    if (state == TypeStateGame::GameOver) _outcome = -1;
    if (_outcome != 0) Progress();
    return;
  }
  // The attempt's scene is gone: it ends when the next home screen shows.
  auto* ui = UIManager::Current();
  if (state != TypeStateGame::Lobby || !ui || !ui->IsPanelOn(TypePanelUI::PanelStart)) return;
  ++_attempts;
  if (_outcome > 0) ++_wins;
  if (_outcome < 0) ++_losses;
  _inAttempt = false;
  _outcome = 0;
  Progress();
  if (_attempts >= _attemptsWanted) Finish();
}

bool AutoPlayer::TryTap(GamePlayMananager* flow) {
  auto* ui = UIManager::Current();
  engine::ui::Button* target = nullptr;
  for (const Exit& exit : kExits) {
    if (!ui || !ui->IsPanelOn(exit.panel)) continue;
    if (exit.panel == TypePanelUI::PanelStart && (_inAttempt || !flow || flow->StateGame() != TypeStateGame::Lobby))
      continue;
    if ((target = PressableButton(exit.binding))) break;
  }
  if (!target) {
    _watched.Reset();
    _watchedFor = 0.0;
    return false;
  }
  if (_watched.Get() != target) {
    _watched = target;
    _watchedFor = 0.0;
    return false;
  }
  _watchedFor += engine::Time::unscaledDeltaTime();
  if (_watchedFor < kReactionSeconds) return false;
  engine::Vector2 at = CentreOf(target);
  engine::Input::PointerDown(at.x, at.y);
  _phase = Phase::TapUp;
  _watched.Reset();
  _watchedFor = 0.0;
  Progress();
  return true;
}

void AutoPlayer::BeginHold(Screw* screw) {
  const ScrewDrive& drive = screw->Drive();
  _screw = screw;
  _band = DrawBand();
  _heldFrames = drive.HeldFrames(TargetBand(_band));
  _drivenFrames = 0;
  _holdLimit = drive.OverHoldSeconds();
  _driven = 0.0;
  _pressFrame = engine::Time::frameCount();
  _watched.Reset();
  // The middle of the screen is the play field, clear of the HUD.
  engine::Input::PointerDown(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  _phase = Phase::Holding;
  Progress();
}

void AutoPlayer::UpdateHold(GamePlayMananager* flow) {
  // The pointer goes down in the next frame, and its press frame drives nothing.
  if (engine::Time::frameCount() >= _pressFrame + 1 + ScrewDrive::kPressFrames) {
    _driven += engine::Time::deltaTime();
    ++_drivenFrames;
  }
  Screw* screw = _screw.Get();
  const bool over = !screw || !screw->IsActive() || !flow || flow->StateGame() != TypeStateGame::Playing;
  bool release = false;
  if (_band == Band::Over)
    release = over || _driven >= _holdLimit;
  else
    release = over || _drivenFrames >= _heldFrames;
  if (!release) return;
  engine::Input::PointerUp();
  _phase = Phase::Released;
  _releasedFor = 0.0;
  Progress();
}

void AutoPlayer::Finish() {
  _finished = true;
  std::printf("%s\n", SummaryLine().c_str());
  std::fflush(stdout);
  engine::Application::Quit();
}

void AutoPlayer::FailStuck(GamePlayMananager* flow) {
  _finished = true;
  if (_phase == Phase::Holding || _phase == Phase::TapUp) engine::Input::PointerUp();
  std::fprintf(stderr,
               "autoplay: the game made no progress for %.0f s of game time (state %s, panels on: %s) after %d of %d "
               "attempts\n",
               kStuckSeconds, flow ? ToString(flow->StateGame()).c_str() : "None", PanelsOn().c_str(), _attempts,
               _attemptsWanted);
  std::fflush(stderr);
  engine::Application::Quit(1);
}

}  // namespace game
