/*
 * Plays the game unattended by sending pointer presses, until the wanted number of attempts is
 * done, then prints a summary and quits. Update runs a small state machine: from Idle it either
 * starts a timed hold on an armed screw or taps the most urgent button it can reach, and the other
 * phases see that press through to its release. TrackAttempt runs ahead of it and counts an
 * attempt once the game is back on the home screen. With balance mode on, the bot also spends
 * money, sometimes leaves the app, and records a row per attempt for a table, a CSV file and an
 * optional chart. A run that stalls ends with exit code 1.
 */
#include "game/scenes/AutoPlayer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/core/DataManager.h"
#include "game/core/Enums.h"
#include "game/core/GameContent.h"
#include "game/core/GamePlayMananager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/ToolPanel.h"
#include "game/economy/UIToolItem.h"
#include "game/scenes/BalanceChart.h"
#include "game/play/Screw.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The ways on, most urgent first: pop-ups over the home or end screens go before the screens
// under them. Upgrade cards are tapped only for the tutorial, which closes on a purchase.
struct Exit {
  // The entry is considered only while this panel is on.
  TypePanelUI panel;
  std::string_view binding;
};
// TryTap walks this list from the top and takes the first entry whose panel is on and whose button
// can be pressed. Entries that share a panel are tried in turn, so the product screen's pop-ups
// are closed before the screen itself.
constexpr Exit kExits[] = {
    {TypePanelUI::PanelTutorial, "CapacityUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelTutorial, "QualityUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelTutorial, "MarketingUpgradeUI.ClickUpgrade"},
    {TypePanelUI::PanelNoAds, "PanelNoAds.ClickOK"},
    {TypePanelUI::PanelOfflineEarning, "PanelOfflineEarning.ClickCollect"},
    {TypePanelUI::PanelMissionComplete, "PanelMissionComplete.ClickUse"},
    {TypePanelUI::PanelTools, "ToolPanel.ClickClose"},
    {TypePanelUI::PanelProduct, "ProductPanel.ClickCloseNeedMoreMoney"},
    {TypePanelUI::PanelProduct, "ProductPanel.ClickClosePopUpCannotUnlock"},
    {TypePanelUI::PanelProduct, "ProductPanel.ClickClose"},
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
// Off the screen (a page of a paged view scrolled away) no finger reaches it; under something
// else that takes the touch neither.
// `at` is the button's centre on the screen.
bool FingerReaches(engine::ui::Button* b, engine::Vector2 at) {
  if (at.x < 0.f || at.y < 0.f || at.x > engine::Screen::width() || at.y > engine::Screen::height()) return false;
  engine::GameObject* top = engine::ui::UIEventSystem::RaycastTop(at);
  // Nothing under the point counts as reachable. A hit on a child of the button, such as its
  // label, counts as the button itself.
  return !top || top == b->gameObject() || top->transform()->IsChildOf(b->transform());
}

engine::ui::Button* PressableButton(std::string_view binding) {
  static std::vector<engine::ui::Button*> bound;  // kept: the bot asks for buttons every frame
  engine::ui::Button::BoundInHierarchyOrder(binding, bound);
  // IsTappable has to run first, as it supplies the point that FingerReaches tests.
  for (engine::ui::Button* b : bound)
    if (engine::Vector2 at; b->IsTappable(at) && FingerReaches(b, at)) return b;
  return nullptr;
}

// The collection's item of tool `id`, when a finger could press it now (its page is shown).
engine::ui::Button* ToolItemButton(int id) {
  auto items = engine::ui::Button::InHierarchyOrder([&](const engine::ui::Button& b) {
    auto* item = b.gameObject()->GetComponent<UIToolItem>();
    // The last test keeps one Button per object, the one GetComponent returns, in case an item
    // carries several.
    return item && item->DTO()._id == id && b.gameObject()->GetComponent<engine::ui::Button>() == &b;
  });
  for (engine::ui::Button* b : items)
    if (engine::Vector2 at; b->IsTappable(at) && FingerReaches(b, at)) return b;
  return nullptr;
}

// The collection's tab of `page` (Common, Rare, Super), when a finger could press it now.
engine::ui::Button* ToolPageTab(int page) {
  // The page number is used as an index into the tabs in hierarchy order, so the tabs have to
  // stand in the scene in the order that ToolPage numbers them.
  auto tabs = engine::ui::Button::BoundInHierarchyOrder("ToolPanel.ClickPage");
  if (page < 0 || static_cast<size_t>(page) >= tabs.size()) return nullptr;
  engine::ui::Button* b = tabs[static_cast<size_t>(page)];
  engine::Vector2 at;
  return b->IsTappable(at) && FingerReaches(b, at) ? b : nullptr;
}

int ToolPage(TypeTool type) {
  switch (type) {
    case TypeTool::Common: return 0;
    case TypeTool::Rare: return 1;
    case TypeTool::Super: return 2;
  }
  return 0;
}

// The cast is unchecked: it relies on buttons sitting on a RectTransform.
engine::Vector2 CentreOf(engine::ui::Button* b) {
  return static_cast<engine::ui::RectTransform*>(b->transform())->ScreenCenter();
}

// Used in the message of a stalled run. Without a UIManager it gives "none", the same as when no
// panel is on.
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

// Kept outside the component, so the settings can be made before Install creates the bot and are
// there from its first frame.
AutoPlayer::Balance& BalanceSettings() {
  static AutoPlayer::Balance b;
  return b;
}

}  // namespace

void AutoPlayer::SetBalance(const Balance& balance) { BalanceSettings() = balance; }
const AutoPlayer::Balance& AutoPlayer::balance() { return BalanceSettings(); }

// `out` is written only after every check has passed, so a refused text leaves the earlier
// settings alone. The output paths in it are not touched either way.
bool AutoPlayer::ParseSkill(const std::string& text, Balance& out, std::string& error) {
  double v[3];
  std::istringstream in(text);
  for (int i = 0; i < 3; ++i) {
    std::string part;
    if (!std::getline(in, part, ',') || part.empty()) {
      error = "expected three shares B,G,P such as 0.2,0.5,0.3";
      return false;
    }
    char* end = nullptr;
    v[i] = std::strtod(part.c_str(), &end);
    // strtod stops at the first character it cannot use, so "0.2x" is caught by comparing the end
    // pointer. The range test is written as a negation so that "nan", which strtod accepts, is
    // refused too.
    if (end != part.c_str() + part.size() || !(v[i] >= 0.0 && v[i] <= 1.0)) {
      error = "each share must be a number from 0 to 1, got '" + part + "'";
      return false;
    }
  }
  std::string rest;
  // A fourth share is still in the stream at this point: "0.2,0.5,0.2,0.1" leaves "0.1".
  if (std::getline(in, rest)) {
    error = "expected three shares B,G,P, got more";
    return false;
  }
  // The tolerance lets rounded shares through: three times 0.3333 gives 0.9999 and passes, three
  // times 0.33 gives 0.99 and does not.
  if (std::abs(v[0] + v[1] + v[2] - 1.0) > 1e-3) {
    error = "the three shares must add up to 1";
    return false;
  }
  out.on = true;
  out.bad = v[0];
  out.good = v[1];
  out.perfect = v[2];
  return true;
}

// The bot's object has to outlive scene loads, because one attempt runs from the home screen
// through play and back.
void AutoPlayer::Install(int attempts) {
  auto* go = engine::GameObject::Create("AutoPlayer");
  go->AddComponent<AutoPlayer>()->_attemptsWanted = attempts;
  engine::SceneManager::DontDestroyOnLoad(go);
}

// In balance mode the shares are stacked along 0 to 1: with bad 0.2 and good 0.5, a roll of 0.1 is
// Bad, 0.45 is Good and 0.8 is Perfect. The perfect share is simply what remains, and Over is not
// drawn.
AutoPlayer::Band AutoPlayer::DrawBand() {
  const Balance& b = balance();
  if (b.on) {
    float roll = engine::Random::value();
    if (roll < b.bad) return Band::Bad;
    if (roll < b.bad + b.good) return Band::Good;
    return Band::Perfect;
  }
  // These thresholds are cumulative: a roll of 75 is past 70 but under 88, so it is Good, and 97
  // or more holds too long on purpose.
  int roll = engine::Random::Range(0, 100);
  if (roll < 70) return Band::Perfect;
  if (roll < 88) return Band::Good;
  if (roll < 97) return Band::Bad;
  return Band::Over;
}

// Over has no combo to aim for and maps to None; UpdateHold ends that hold by seconds and does not
// look at the frame count.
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
  // Stays -1 in the summary when there is no flow to ask, which tells that case from a real value
  // of 0.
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

// The order matters: attempts are tracked first, then a press already under way is carried on, and
// only an idle bot looks for something new to do. Each busy phase returns early, so two presses
// cannot overlap.
void AutoPlayer::Update() {
  if (_finished) return;
  const double dt = engine::Time::unscaledDeltaTime();
  _sinceProgress += dt;
  auto* flow = GamePlayMananager::Current();

  TrackAttempt(flow);
  // TrackAttempt may just have finished the run; without this the phases below would go on sending
  // input after the quit.
  if (_finished) return;

  switch (_phase) {
    case Phase::TapUp:
      // The press was sent by TryTap in an earlier Update, so the game gets to see the pointer
      // down before it is lifted. The cooldown then puts a short gap before the next tap.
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
      // A screw that no longer exists counts as judged. The wait keeps the bot from pressing again
      // while the last hold is still being settled, and the 2 second cap stops it from waiting
      // forever.
      bool judged = !screw || !screw->IsActive();
      if (judged || !flow || flow->StateGame() != TypeStateGame::Playing || _releasedFor > 2.0) _phase = Phase::Idle;
      return;
    }
    case Phase::Idle: break;
  }

  // Reached only in Idle, since the other phases return above.
  if (_sinceProgress >= kStuckSeconds) {
    FailStuck(flow);
    return;
  }
  if (_tapCooldown > 0.0) {
    _tapCooldown -= dt;
    return;
  }
  // An armed screw comes before any button. With none armed the code falls through to TryTap, so
  // pop-ups shown during play are still handled.
  if (flow && flow->StateGame() == TypeStateGame::Playing) {
    if (Screw* screw = ArmedScrew()) {
      BeginHold(screw);
      return;
    }
  }
  TryTap(flow);
}

// An attempt goes through three stages: it opens when play starts, takes its outcome while its
// flow object lives, and is counted once that object is gone and the home screen shows. The last
// stage may see a different flow from the one that began it.
void AutoPlayer::TrackAttempt(GamePlayMananager* flow) {
  if (!flow) return;
  const TypeStateGame state = flow->StateGame();
  if (!_inAttempt) {
    if (state != TypeStateGame::Playing) return;
    _inAttempt = true;
    _attemptFlow = flow;
    _outcome = 0;
    // Purchases made on the home screen come before this point, so they do not lower the attempt's
    // earnings.
    _moneyAtStart = flow->MONEY();
    _videoChoice = 0;
    _toolsVisited = false;
    Progress();
    return;
  }
  if (_attemptFlow) {
    // The first outcome stands; later state changes in the same scene are ignored.
    if (_outcome != 0) return;
    if (state == TypeStateGame::GameWin) _outcome = 1;
    if (state == TypeStateGame::GameOver) _outcome = -1;
    if (_outcome != 0) Progress();
    return;
  }
  // The attempt's scene is gone: it ends when the next home screen shows.
  auto* ui = UIManager::Current();
  if (state != TypeStateGame::Lobby || !ui || !ui->IsPanelOn(TypePanelUI::PanelStart)) return;
  // An attempt whose scene went away without a win or a loss is counted here but in neither of the
  // two totals below.
  ++_attempts;
  if (_outcome > 0) ++_wins;
  if (_outcome < 0) ++_losses;
  // Recorded before the outcome is reset and before TryTap can spend any of the money.
  if (balance().on) RecordAttempt(flow);
  _inAttempt = false;
  _outcome = 0;
  Progress();
  if (_attempts >= _attemptsWanted) {
    Finish();
    return;
  }
  // Comes after the finish test, so the last attempt is not followed by an absence.
  if (balance().on) MaybeLeaveTheApp();
}

void AutoPlayer::RecordAttempt(GamePlayMananager* flow) {
  Row r;
  r.attempt = _attempts;
  r.level = flow->LEVEL();
  r.money = flow->MONEY();
  r.capacity = flow->CapacityLevel();
  r.quality = flow->QualityLevel();
  r.marketing = flow->MarketingLevel();
  r.earned = r.money - _moneyAtStart;
  r.outcome = _outcome;
  // Counts 60 frames to the second, so 5400 frames are 1.5 minutes. This is play time; the minutes
  // spent away are added up separately.
  r.minutes = static_cast<double>(engine::Time::frameCount()) / 3600.0;
  _rows.push_back(r);
}

void AutoPlayer::MaybeLeaveTheApp() {
  // One visit in five ends with the phone put away for 10 minutes to 4 hours; the game's own
  // pause and resume run, so the offline earnings come on return.
  if (engine::Random::value() >= 0.2f) return;
  // Between 10 and 240 minutes: a roll of 0.5 gives 125.
  double minutes = 10.0 + engine::Random::value() * 230.0;
  _minutesAway += minutes;
  // Any held pointer is let go before the app loses focus, so no press lasts through the absence.
  engine::Input::ReleaseAll();
  engine::Application::SetFocused(false);
  engine::Application::SetPaused(true);
  // The clock has to move between the pause and the resume, so that the time counts as spent away.
  engine::Clock::Advance(minutes * 60.0);
  engine::Application::SetPaused(false);
  engine::Application::SetFocused(true);
}

// Returns the money that must not go on upgrades or tools, or 0 when no chapter is near, the next
// one is already unlocked, or there are no more.
int64_t AutoPlayer::KeptBack(GamePlayMananager* flow) const {
  // From the last level of a chapter on, the next chapter's price is kept back.
  const auto& chapters = GameContent::Current().levels.chapters;
  // A chapter has 12 levels. At LEVEL 11 this gives 12 / 12 = 1, and at LEVEL 12 it gives 13 / 12,
  // also 1, so the same chapter is saved for until it is unlocked. At LEVEL 5 the test below fails
  // and nothing is kept back.
  const size_t next = static_cast<size_t>(flow->LEVEL() + 1) / 12;
  if (flow->LEVEL() % 12 >= 11 || (flow->LEVEL() % 12 == 0 && flow->LEVEL() > 0))
    if (next < chapters.size() && !DataManager::I()->IsUnlockChapter(static_cast<int>(next) * 12)) return chapters[next].costUnlock;
  return 0;
}

int AutoPlayer::WantedTool(GamePlayMananager* flow) const {
  // The cheapest tool for sale (Common or Super: Rare ones are won) that is still locked and
  // affordable.
  if (!flow) return -1;
  // Goes negative when the price kept back is more than the money owned; then no tool qualifies,
  // since the costs considered are above zero.
  const int64_t money = flow->MONEY() - KeptBack(flow);
  const auto& saved = DataManager::I()->GameData().toolData;
  int best = -1;
  int64_t bestCost = 0;
  for (const ToolDTO& t : GameContent::Current().tools.tools) {
    if (t._typeTool == TypeTool::Rare || t._cost <= 0 || t._cost > money || ToolConfig::CheckIsMission(t)) continue;
    // A tool without a saved record counts as locked.
    bool locked = true;
    for (const ToolData& d : saved)
      if (d._id == t._id) locked = !d._isUnlocked;
    // The strict comparison keeps the earlier tool in the list when two cost the same.
    if (locked && (best < 0 || t._cost < bestCost)) best = t._id, bestCost = t._cost;
  }
  return best;
}

// Picks the cheapest of the three next upgrade levels that still leaves the chapter's price
// untouched, or an empty view when none does. The views point at string literals, so the result
// stays valid after the return.
std::string_view AutoPlayer::Purchase(GamePlayMananager* flow) const {
  if (!flow) return {};
  const int64_t money = flow->MONEY();
  auto* config = GameConfig::I();
  // The buttons and the price tables are not named alike: Capacity is priced from the screw
  // quality table, Quality from the money bonus table and Marketing from the offline earning
  // table.
  struct Offer {
    std::string_view binding;
    int64_t cost;
  } offers[] = {
      {"CapacityUpgradeUI.ClickUpgrade", config->GetScrewQualityConfig(flow->CapacityLevel() + 1).cost},
      {"QualityUpgradeUI.ClickUpgrade", config->GetMoneyBonusConfig(flow->QualityLevel() + 1).cost},
      {"MarketingUpgradeUI.ClickUpgrade", config->GetOfflineEarningConfig(flow->MarketingLevel() + 1).cost},
  };
  const int64_t keep = KeptBack(flow);
  const Offer* best = nullptr;
  // With 500 in hand and 300 kept back, an offer of 200 passes and one of 201 does not.
  for (const Offer& o : offers)
    if (o.cost + keep <= money && (!best || o.cost < best->cost)) best = &o;
  return best ? best->binding : std::string_view{};
}

// Chooses one button each frame and presses it only after it has stayed the choice for
// kReactionSeconds, as a person needs time to react. Returns true only in the frame of the press.
bool AutoPlayer::TryTap(GamePlayMananager* flow) {
  auto* ui = UIManager::Current();
  engine::ui::Button* target = nullptr;
  const bool balanced = balance().on;
  // Which panels are on, asked once each: looking for buttons shows or hides none.
  std::array<signed char, EnumCount<TypePanelUI>()> on{};
  auto panelOn = [&](TypePanelUI type) {
    // 0 means not asked yet, 1 on and -1 off, which is why the array starts out zeroed.
    signed char& known = on[static_cast<size_t>(type)];
    if (known == 0) known = ui && ui->IsPanelOn(type) ? 1 : -1;
    return known > 0;
  };
  // One try at the chapter's button a visit of the product screen: a refusal closes it.
  if (!panelOn(TypePanelUI::PanelProduct)) _unlockTried = false;
  if (!panelOn(TypePanelUI::PanelTools)) _toolTried = false;
  for (const Exit& exit : kExits) {
    if (!panelOn(exit.panel)) continue;
    // While the last attempt is still open, pressing Start would run it together with the next
    // one. Skipping the entry also holds back the home screen's purchases until then.
    if (exit.panel == TypePanelUI::PanelStart && (_inAttempt || !flow || flow->StateGame() != TypeStateGame::Lobby))
      continue;
    if (balanced && exit.panel == TypePanelUI::PanelProduct && flow) {
      // A locked chapter: bought when the money is there, otherwise the last level is replayed.
      const auto& chapters = GameContent::Current().levels.chapters;
      size_t next = static_cast<size_t>(flow->LEVEL() / 12);
      // The target is assigned inside the condition, so it stays null when the unlock button
      // cannot be pressed, and the loop goes on to the panel's close buttons.
      if (!_unlockTried && next < chapters.size() && flow->MONEY() >= chapters[next].costUnlock &&
          (target = PressableButton("UIPageProduct.ClickUnlockChapter"))) {
        break;
      }
    }
    if (balanced && exit.panel == TypePanelUI::PanelGameWin) {
      // Drawn once an attempt, as TrackAttempt sets it back to 0 at the start. A new draw each
      // frame would keep changing the target and restart the reaction time.
      if (_videoChoice == 0) _videoChoice = engine::Random::value() < 0.5f ? 1 : -1;
      if (_videoChoice > 0 && (target = PressableButton("WinPanelScript.ClickClamX3"))) break;
    }
    if (balanced && exit.panel == TypePanelUI::PanelTools && !_toolTried) {
      // In the collection: the wanted tool's item, then its unlock button (once a visit).
      int want = WantedTool(flow);
      if (want >= 0) {
        UIToolItem* shown = nullptr;
        if (auto* panel = ui->GetPanel<ToolPanel>(TypePanelUI::PanelTools)) shown = panel->ItemSelect();
        // Buying takes several taps over several calls: first the page's tab if the item is out of
        // reach, then the item, and the unlock button once the panel shows that item as selected.
        if (shown && shown->DTO()._id == want) target = PressableButton("ToolPanel.ClickUnlock");
        else target = ToolItemButton(want);
        // Its item is on a page scrolled away (the Super page): that page's tab first.
        if (!target)
          if (const ToolDTO* dto = ToolConfig::I()->GetToolByID(want)) target = ToolPageTab(ToolPage(dto->_typeTool));
        if (target) break;
      }
    }
    if (balanced && exit.panel == TypePanelUI::PanelStart) {
      // Upgrades go first and then one visit to the tool collection; when neither applies, the
      // entry's own button starts the next level.
      std::string_view buy = Purchase(flow);
      if (!buy.empty() && (target = PressableButton(buy))) break;
      if (!_toolsVisited && WantedTool(flow) >= 0 && (target = PressableButton("StartPanelScript.ClickTools"))) break;
    }
    if ((target = PressableButton(exit.binding))) break;
  }
  if (!target) {
    // A button that vanishes loses the time it has been watched, so it starts from zero if it
    // comes back.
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
  // These marks are set at the press and not when the button is chosen; otherwise the choice would
  // change during the reaction time and the press would never come.
  if (target->HasBinding("UIPageProduct.ClickUnlockChapter")) _unlockTried = true;
  if (target->HasBinding("ToolPanel.ClickUnlock")) _toolTried = true;
  if (target->HasBinding("StartPanelScript.ClickTools")) _toolsVisited = true;  // once a visit of the home screen
  engine::Input::PointerDown(at.x, at.y);
  _phase = Phase::TapUp;
  _watched.Reset();
  _watchedFor = 0.0;
  Progress();
  return true;
}

// Fixes the whole plan at the press: the band is drawn and turned into a frame count, and the
// limit for an overlong hold is read. UpdateHold then only compares against these values.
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
    // Counts only the frames that drive the screw. Counting from the press itself would let go too
    // early and could land in a lower band than the one drawn.
    ++_drivenFrames;
  }
  Screw* screw = _screw.Get();
  // The hold also ends when the screw or the play state goes away, so the pointer is not left down
  // on whatever screen follows.
  const bool over = !screw || !screw->IsActive() || !flow || flow->StateGame() != TypeStateGame::Playing;
  bool release = false;
  // The overlong hold runs until a time limit, while the others stop at a whole number of driven
  // frames, which does not depend on how frame times add up.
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

// Prints the table, then writes the CSV and, if a path is set, the chart. A file that cannot be
// written is reported on stderr only and does not change the exit code.
void AutoPlayer::WriteBalance() const {
  const Balance& b = balance();
  std::printf("balance: skill bad=%.2f good=%.2f perfect=%.2f, %.0f minutes away in all\n", b.bad, b.good, b.perfect,
              _minutesAway);
  std::printf("%7s %5s %10s %4s %4s %4s %8s %4s %7s\n", "attempt", "level", "money", "cap", "qual", "mkt", "earned",
              "won", "minutes");
  // The column widths here have to match the header line above. An attempt that ended with neither
  // a win nor a loss shows as "no", and as "lost" in the CSV.
  for (const Row& r : _rows)
    std::printf("%7d %5d %10lld %4d %4d %4d %8lld %4s %7.1f\n", r.attempt, r.level, r.money, r.capacity, r.quality,
                r.marketing, r.earned, r.outcome > 0 ? "yes" : "no", r.minutes);
  std::ofstream csv(b.csvPath, std::ios::trunc);
  csv << "attempt,level,money,capacity_level,quality_level,marketing_level,earned,outcome,minutes_played\n";
  for (const Row& r : _rows)
    csv << r.attempt << ',' << r.level << ',' << r.money << ',' << r.capacity << ',' << r.quality << ',' << r.marketing
        << ',' << r.earned << ',' << (r.outcome > 0 ? "won" : "lost") << ',' << r.minutes << '\n';
  // Closed before the test, so a failure while flushing the last buffered rows is noticed as well
  // as a failed open.
  csv.close();
  if (!csv) std::fprintf(stderr, "autoplay: cannot write %s\n", b.csvPath.c_str());
  if (!b.chartPath.empty()) {
    std::string error;
    if (!BalanceChart::Write(_rows, b.chartPath, error)) std::fprintf(stderr, "autoplay: %s\n", error.c_str());
  }
}

// The summary is printed after the balance table, so it is the last line on stdout, and it is
// flushed before the quit is requested.
void AutoPlayer::Finish() {
  _finished = true;
  if (balance().on) WriteBalance();
  std::printf("%s\n", SummaryLine().c_str());
  std::fflush(stdout);
  engine::Application::Quit();
}

// Names the state and the open panels so that the place where the run stalled can be found. No
// balance files are written on this path.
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
