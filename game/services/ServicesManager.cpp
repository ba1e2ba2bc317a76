/*
 * Turns moments of play into records for app analytics, game analytics, attribution and the social
 * wrapper. A report gathers its values from whichever managers are alive, falls back to defaults
 * for the others, and skips any receiver that is absent. Durations rest on two stamps:
 * TutorialBegin sets the one TutorialEnd reads, and LevelStart sets the one LevelComplete and
 * GameOver read, so the start must be reported first. Attribution goes through TrackAttribution,
 * which turns a role into its configured token.
 */
#include "game/services/ServicesManager.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/Static.h"
#include "game/play/ModelGame.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SocialEventsManager.h"

namespace game {

namespace {

using Params = IAppAnalytics::Params;

// Zero-based. The running flow is asked first; the static value stands in when no flow is alive.
int LevelIndex() {
  if (auto* flow = GamePlayMananager::Current()) return flow->Level_Playing();
  return Static::Level_Playing;
}

// One-based for the reports: index 0 reads "lv1" and index 4 reads "lv5".
std::string LevelText() { return "lv" + std::to_string(LevelIndex() + 1); }

// The money held in the game data, not the amount of the current play that MoneyInGame gives.
// Reads "0" without a data manager.
std::string MoneyText() {
  auto* data = DataManager::Current();
  return std::to_string(data ? data->GameData().money : 0);
}

int MoneyInGame() {
  auto* flow = GamePlayMananager::Current();
  return flow ? flow->Money_In_Game() : 0;
}

double SecondsSince(const engine::DateTime& start) { return (engine::Clock::Now() - start).TotalSeconds(); }

IAppAnalytics* App() { return AnalyticsServices::App(); }
IGameAnalytics* Game() { return AnalyticsServices::Game(); }
// The wrapper does nothing, so a scene without one is not worth a bare instance and its warning.
SocialEventsManager* Social() { return SocialEventsManager::Current(); }

}  // namespace

// Both stamps start at construction, so an end reported without its start still measures from a
// real moment.
ServicesManager::ServicesManager() {
  timeStartLevel = engine::Clock::Now();
  timeStartTut = timeStartLevel;
}

// A duplicate that is not the instance must not request the identifier.
void ServicesManager::Start() {
  if (IsInstance()) Init();
}

// Acts only on the way into the pause; coming back returns at once. The flush is given a time
// limit because the app is about to lose the foreground.
void ServicesManager::OnApplicationPause(bool paused) {
  if (!paused || !IsInstance()) return;
  if (auto* d = AnalyticsServices::Delivery()) d->Flush(AnalyticsServices::flushSeconds);
}

void ServicesManager::OnApplicationQuit() {
  if (!IsInstance()) return;
  if (auto* d = AnalyticsServices::Delivery()) d->Flush(AnalyticsServices::flushSeconds);
}

// The shortest form of a double needs at most 24 characters, so the buffer has room and the
// fallback is only a guard. to_chars writes no terminating zero, which is why the string is built
// from the two pointers.
std::string ServicesManager::DoubleText(double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(d);
}

void ServicesManager::Init() {
  if (auto* attr = AnalyticsServices::Attribution()) {
    // The identifier may arrive after this object is gone. The callback therefore holds a
    // reference it can test, not a bare `this`, and drops the answer when the object no longer
    // exists.
    engine::Ref<ServicesManager> self(this);
    attr->GetAdid([self](const std::string& adid) {
      if (auto* s = self.Get()) s->userID = adid;
    });
  }
  engine::Log::Info("ADID-ADID-ADID-ADID-ADID : " + userID);
}

// The running flow knows the level being played, so its data wins; the level list is consulted
// only without a flow. With neither, the level counts as standard.
std::string ServicesManager::GetLevelType() const {
  bool special = false;
  if (auto* flow = GamePlayMananager::Current()) {
    special = flow->LevelDTO().isSpecialLevel;
  } else if (auto* levels = LevelManager::Current()) {
    // No flow is alive in this branch, so the index is the static one and nothing ties it to the
    // size of this list. An index outside it leaves the level standard.
    int i = LevelIndex();
    if (i >= 0 && static_cast<size_t>(i) < levels->LevelDTOs().size()) special = levels->LevelDTOs()[static_cast<size_t>(i)].isSpecialLevel;
  }
  return special ? "SEPECIAL" : "STANDARD";
}

// `role` is a name from ServicesConfig::TokenRoles, not the token itself; an unknown role finds no
// token and sends nothing. With the default empty `key` the event goes out without parameters.
void ServicesManager::TrackAttribution(const char* role, const std::string& key, const std::string& value) {
  auto* attr = AnalyticsServices::Attribution();
  if (!attr) return;
  std::string token = ServicesConfig::Current().Token(role);
  if (token.empty()) return;  // no token configured for this role: the service would refuse it
  IAttribution::CallbackParams params;
  if (!key.empty()) params.emplace_back(key, value);
  attr->TrackEvent(token, params);
}

void ServicesManager::ButtonClick(const std::string& SCREENNAME, const std::string& BUTTON_NAME) {
  ButtonClickUpgrade(SCREENNAME, BUTTON_NAME, "button_click");
}

// The user id is set again on each click because it starts empty and may have arrived since the
// last report. The design event puts the button before the screen: button "Play" on screen "Home"
// gives "Play:Home".
void ServicesManager::ButtonClickUpgrade(const std::string& SCREENNAME, const std::string& BUTTON_NAME,
                                         const std::string& eventName) {
  if (auto* app = App()) {
    app->SetCurrentScreen(SCREENNAME, " ");
    app->SetUserId(userID);
    app->LogEvent(eventName, Params{{"button_name", BUTTON_NAME}});
  }
  if (auto* g = Game()) g->AddDesignEvent(BUTTON_NAME + ":" + SCREENNAME, std::nullopt);
}

// Restarts the stamp from which TutorialEnd measures the time spent.
void ServicesManager::TutorialBegin() {
  timeStartTut = engine::Clock::Now();
  if (auto* app = App()) {
    app->SetCurrentScreen("Level Start", " ");
    app->SetUserId(userID);
    app->LogEvent("tutorial_begin", Params{{kParamLevelName, LevelText()}, {"lvl_type", GetLevelType()}});
  }
  if (auto* g = Game()) g->AddDesignEvent("Tutorial:Step01:Start", std::nullopt);
}

// The time is taken before any service is called, so their work is not counted in it. The same
// value then goes out as a double to app analytics, as a float to game analytics and as text to
// the other two.
void ServicesManager::TutorialEnd() {
  double t = SecondsSince(timeStartTut);
  std::string level = LevelText(), type = GetLevelType();
  if (auto* app = App()) {
    app->SetCurrentScreen("Level Start", " ");
    app->LogEvent("tutorial_completed", Params{{kParamLevelName, level}, {"lvl_type", type}, {"time_spent", t}});
  }
  if (auto* g = Game()) g->AddDesignEvent("Tutorial:Step01:Complete", static_cast<float>(t));
  if (auto* s = Social()) s->LogCompleteTutorial(level, type, MoneyText(), std::to_string(MoneyInGame()), DoubleText(t));
  TrackAttribution("tutorial_completed", "time_spent", DoubleText(t));
}

// Restarts the stamp that both LevelComplete and GameOver measure from, so a retry has to report
// its start again to be timed on its own.
void ServicesManager::LevelStart() {
  timeStartLevel = engine::Clock::Now();
  std::string level = LevelText(), type = GetLevelType();
  if (auto* app = App()) {
    app->SetCurrentScreen("Level Start", " ");
    app->SetUserId(userID);
    app->LogEvent(kEventLevelStart, Params{{kParamLevelName, level}, {"lvl_type", type}});
    app->SetUserProperty("virtual_currency", MoneyText());
  }
  if (auto* g = Game()) g->AddProgressionEvent(ProgressionStatus::Start, level, type, "", std::nullopt);
  if (auto* s = Social()) s->LogAchievedLevelEvent(level, type, MoneyText());
  TrackAttribution("level_start");
}

// The cases are zero-based indices: 4 is the level reported as "lv5". A milestone's records go out
// before the general ones below and do not replace them; the first level adds just an attribution
// event.
void ServicesManager::LevelComplete() {
  switch (LevelIndex()) {
    case 0: TrackAttribution("first_level_completed"); break;
    case 4: Level5Completed(); break;
    case 14: Level15Completed(); break;
    case 29: Level30Completed(); break;
    default: break;
  }
  double t = SecondsSince(timeStartLevel);
  // Read once here, so the receivers below all get the same level, type and money.
  std::string level = LevelText(), type = GetLevelType(), money = MoneyText();
  int earned = MoneyInGame();
  if (auto* app = App()) {
    app->SetCurrentScreen("Level Complete", " ");
    app->LogEvent(kEventLevelEnd, Params{{kParamLevelName, level},
                                         {"lvl_type", type},
                                         {"time_spent", t},
                                         {"levelcomplete_multiplier", "x" + std::to_string(Static::ValueMultipleMoney)}});
    app->LogEvent(kEventEarnVirtualCurrency, Params{{kParamLevelName, level},
                                                    {"lvl_type", type},
                                                    {kParamVirtualCurrencyName, "default currency"},
                                                    {kParamValue, earned}});
    app->LogEvent(kEventPostScore, Params{{kParamLevelName, level}, {"lvl_type", type}, {kParamScore, earned}});
    // The property carries the money in the game data, while the events above carry `earned`, the
    // amount of this play.
    app->SetUserProperty("virtual_currency", money);
  }
  if (auto* g = Game()) g->AddProgressionEvent(ProgressionStatus::Complete, level, type, "", earned);
  if (auto* s = Social()) s->LogEndLevel(level, type, money, std::to_string(earned), DoubleText(t));
  TrackAttribution("level_completed");
}

// The level is read from the current state, not from the milestone's name, so calling
// Level5Completed during another level reports that other level under the fifth level's event. No
// score is attached.
void ServicesManager::Milestone(const char* appEvent, const char* tokenRole) {
  std::string level = LevelText(), type = GetLevelType();
  if (auto* app = App()) app->LogEvent(appEvent, Params{{kParamLevelName, level}, {"lvl_type", type}});
  if (auto* g = Game()) g->AddProgressionEvent(ProgressionStatus::Complete, level, type, "", std::nullopt);
  TrackAttribution(tokenRole);
}

void ServicesManager::Level5Completed() { Milestone("lvl_5_completed", "level5_completed"); }
void ServicesManager::Level15Completed() { Milestone("lvl_15_completed", "level15_completed"); }
void ServicesManager::Level30Completed() { Milestone("lvl_30_completed", "level30_completed"); }

void ServicesManager::GameOver() {
  double t = SecondsSince(timeStartLevel);
  std::string level = LevelText(), type = GetLevelType();
  // These values are reported when no flow is alive: the first obstacle and no progress.
  int obstacle = 1;
  double progress = 0.0;
  if (auto* flow = GamePlayMananager::Current()) {
    // The state is zero-based and the report one-based, so state 2 is sent as obstacle 3. The
    // stage count stays 0 without a model, and the test below then keeps progress at 0 instead of
    // dividing by zero.
    obstacle = flow->GetCurrentState() + 1;
    auto* model = flow->ModelGame();
    size_t stages = model ? model->ObjectGameStates().size() : 0;
    // Worked in doubles: two of five judged reads 0.4, not the float's 0.4000000059604645.
    if (stages) progress = static_cast<double>(flow->TypeCombos().size()) / static_cast<double>(stages);
  }
  if (auto* app = App()) {
    app->SetCurrentScreen("Game Over", " ");
    app->LogEvent("game_over", Params{{kParamLevelName, level},
                                      {"lvl_type", type},
                                      {"time_spent", t},
                                      {"obstacle", obstacle},
                                      {"progress", progress},
                                      {kParamScore, MoneyInGame()}});
    app->SetUserProperty("virtual_currency", MoneyText());
  }
  // The score of a failure is the time spent, truncated toward zero.
  if (auto* g = Game()) g->AddProgressionEvent(ProgressionStatus::Fail, level, type, "Game_Over", static_cast<int>(t));
  TrackAttribution("game_over");
}

// The caller chooses the event name, while the attribution role is fixed. For game analytics both
// texts are joined into one id: "shown" with "skin" becomes "Ad:shown:skin".
void ServicesManager::RewardShowed(const std::string& eventName, const std::string& param) {
  if (auto* app = App()) app->LogEvent(eventName, Params{{"typeReward", param}});
  if (auto* g = Game()) g->AddDesignEvent("Ad:" + eventName + ":" + param, std::nullopt);
  TrackAttribution("rewarded_video_shown");
  if (auto* s = Social()) s->ShowedRewardedAd(eventName, param);
}

// Mirrors RewardShowed with the role for a completed video. The two are independent: nothing here
// checks that the video was reported as shown.
void ServicesManager::CompletedRewardAd(const std::string& eventName, const std::string& param) {
  if (auto* app = App()) app->LogEvent(eventName, Params{{"typeReward", param}});
  TrackAttribution("rewarded_video_completed");
  if (auto* g = Game()) g->AddDesignEvent("Ad:" + eventName + ":" + param, std::nullopt);
  if (auto* s = Social()) s->CompletedRewardedAd(eventName, param);
}

}  // namespace game
