/*
 * Plays levels through the game flow, or calls the services facade directly, and compares what
 * reached the three analytics sinks: app, game and attribution. Load builds a catalogue and adds
 * the component, WinLevel restarts on a chosen level and wins it, and the assertions then read the
 * files the fixture's LocalAnalytics wrote. Since the lines are stored in order, the tests check
 * the sequence of reports as well as their parameters. Level indexes count from zero while the
 * reported names count from one, so index 4 is lv5.
 */
#include "game/services/ServicesManager.h"

#include "engine/platform/Clock.h"
#include "game/play/ModelGame.h"
#include "tests/game/services/ServicesFixture.h"

namespace gametest {
namespace {

class Reports : public ServicesFixture {
 protected:
  void Load(int levels, std::set<int> special = {}) {
    LoadGame(MakeCatalogue(levels, special));
    // The fixture's SetUp has installed the sinks by now, so anything the component reports from
    // its first frame on is recorded.
    engine::GameObject::Create("ServicesManager")->AddComponent<ServicesManager>();
    Frames(1);
  }
  /// Plays the level at `index` (a fresh scene on it) and wins it.
  void WinLevel(int index, std::vector<TypeCombo> combos = {TypeCombo::Perfect}) {
    Flow()->SetLevel_Playing(index);
    Static::IsPlayAgain = true;
    Flow()->RestartGame(0.f, nullptr);
    Seconds(1.f);
    // ASSERT returns from WinLevel alone: on a wrong level the win is not played, but the calling
    // test carries on with its own checks.
    ASSERT_EQ(Flow()->LevelDTO().id, index);
    Win(combos);
  }
  static ServicesManager* Facade() { return ServicesManager::Current(); }
};

TEST_F(Reports, WinningTheFirstLevelReportsEveryServiceInOrderWithTheSameLevelText) {
  Load(3);
  Win();
  std::vector<std::string> app = {"screen Level Start",    "user_id " + Facade()->userID,
                                   "event level_start",     "user_property virtual_currency",
                                   "screen Level Complete", "event level_end",
                                   "event earn_virtual_currency", "event post_score",
                                   "user_property virtual_currency"};
  // With no kinds given, Names returns "kind name" for every line, so this comparison fixes the
  // full order over screens, user data and events. The calls below ask for one kind and get bare
  // names.
  EXPECT_EQ(Names("app"), app);
  EXPECT_EQ(Names("game", {"progression"}), (std::vector<std::string>{"Start:lv1:STANDARD", "Complete:lv1:STANDARD"}));
  // The milestone of the first level goes out before the general level_completed, and both are
  // sent for the same win.
  EXPECT_EQ(Names("attribution", {"event"}),
            (std::vector<std::string>{"level_start", "first_level_completed", "level_completed"}));
  EXPECT_EQ(Last("app", "level_start")["params"], (json{{"level_name", "lv1"}, {"lvl_type", "STANDARD"}}));
  json end = Last("app", "level_end")["params"];
  EXPECT_EQ(end["level_name"], "lv1");
  EXPECT_EQ(Last("app", "earn_virtual_currency")["params"],
            (json{{"level_name", "lv1"}, {"lvl_type", "STANDARD"}, {"virtual_currency_name", "default currency"},
                  {"value", Flow()->Money_In_Game()}}));
  // The same amount is reported twice, as the currency value to app and as the score to game.
  EXPECT_EQ(Last("game", "Complete:lv1:STANDARD")["params"]["score"], Flow()->Money_In_Game());
  // The user property is the money before this win's earnings were added.
  EXPECT_EQ(Lines("app").back()["params"]["value"], "0");
}

TEST_F(Reports, TheFifthLevelSendsItsMilestoneAndTwoCompleteProgressions) {
  Load(6);
  WinLevel(4);
  EXPECT_EQ(Last("app", "lvl_5_completed")["params"], (json{{"level_name", "lv5"}, {"lvl_type", "STANDARD"}}));
  auto lines = Lines("game");
  std::vector<json> completes;
  for (const auto& l : lines)
    if (l["name"] == "Complete:lv5:STANDARD") completes.push_back(l["params"]);
  ASSERT_EQ(completes.size(), 2u);
  EXPECT_FALSE(completes[0].contains("score")) << "the milestone's progression comes first, without a score";
  EXPECT_EQ(completes[1]["score"], Flow()->Money_In_Game());
  EXPECT_EQ(Names("attribution", {"event"}).back(), "level_completed");
  // Element 1 counted from the back is the next to last event, so the milestone comes directly
  // before level_completed.
  EXPECT_EQ(Names("attribution", {"event"}).rbegin()[1], "level5_completed");
}

TEST_F(Reports, TheLevelEndCarriesTheMultiplierJustDrawn) {
  Load(3);
  for (auto [count, text] : {std::pair{0, "x2"}, std::pair{1, "x3"}, std::pair{2, "x5"}}) {
    // The number of completed levels picks the multiplier: 0 gives x2, 1 gives x3 and 2 gives x5.
    // The same level is won each round, and Last returns the newest line, so no round reads the
    // result of an earlier one.
    Static::CompletedLevelCount = count;
    WinLevel(1);
    EXPECT_EQ(Last("app", "level_end")["params"]["levelcomplete_multiplier"], text);
  }
}

TEST_F(Reports, ALossAtTheThirdScrewOfFiveReportsObstacleAndProgress) {
  Load(3);
  Flow()->StartGame();
  engine::Clock::Advance(7.9);
  // The state counts from zero, so 2 is reported as obstacle 3. With the two combos added below,
  // progress comes out as 2 / 5 = 0.4.
  Flow()->ModelGame()->_curentState = 2;
  Flow()->AddComboType(TypeCombo::Good);
  Flow()->AddComboType(TypeCombo::Perfect);
  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  json p = Last("app", "game_over")["params"];
  EXPECT_EQ(p["obstacle"], 3);
  EXPECT_EQ(p["progress"].get<double>(), 0.4);
  EXPECT_DOUBLE_EQ(p["time_spent"].get<double>(), 7.9);
  EXPECT_EQ(p["score"], 0);
  // The two services get different scores for one loss: app receives 0, while game receives the
  // 7.9 seconds cut to the whole number 7.
  json fail = Last("game", "Fail:lv1:STANDARD:Game_Over")["params"];
  EXPECT_EQ(fail["score"], 7) << "the time spent, truncated";
  EXPECT_EQ(Names("attribution", {"event"}).back(), "game_over");
}

TEST_F(Reports, ASpecialLevelReportsItsTypeInEveryEvent) {
  Load(3, {1});
  Data().productData[1]._isUnlocked = true;
  WinLevel(1);
  // Replays the special level after the win and loses it, so that both the winning and the losing
  // reports are in the files checked below.
  Flow()->SetLevel_Playing(1);
  Static::IsPlayAgain = true;
  Flow()->RestartGame(0.f, nullptr);
  Seconds(1.f);
  Flow()->StartGame();
  Flow()->GameOver(TypeGameOver::BadManyTimes, 0.f);
  int typed = 0;
  for (const auto& l : Lines("app"))
    if (l["params"].contains("lvl_type")) {
      EXPECT_EQ(l["params"]["lvl_type"], "SEPECIAL") << l.dump();
      ++typed;
    }
  // The loop above would pass without checking anything if no line carried lvl_type; the exact
  // count rules that out.
  EXPECT_EQ(typed, 6);
  for (const auto& l : Lines("game"))
    if (l["kind"] == "progression") {
      EXPECT_EQ(l["params"]["progression02"], "SEPECIAL") << l.dump();
    }
}

TEST_F(Reports, ATutorialOpenTwelveAndAHalfSecondsReportsThatTimeEverywhere) {
  Load(3);
  Facade()->TutorialBegin();
  engine::Clock::Advance(12.5);
  Facade()->TutorialEnd();
  EXPECT_EQ(Last("app", "tutorial_begin")["params"], (json{{"level_name", "lv1"}, {"lvl_type", "STANDARD"}}));
  EXPECT_EQ(Last("app", "tutorial_completed")["params"]["time_spent"].get<double>(), 12.5);
  EXPECT_EQ(Names("game", {"design"}), (std::vector<std::string>{"Tutorial:Step01:Start", "Tutorial:Step01:Complete"}));
  EXPECT_EQ(Last("game", "Tutorial:Step01:Complete")["params"]["value"].get<double>(), 12.5);
  // Attribution parameters are text, so the time arrives as "12.5" here, whereas app and game
  // receive the number 12.5.
  EXPECT_EQ(Last("attribution", "tutorial_completed")["params"], (json{{"time_spent", "12.5"}}));
}

TEST_F(Reports, ButtonsAndVideosReachTheirServices) {
  Load(3);
  // Set before the clicks because each click sends the screen and the user id ahead of its own
  // event.
  Facade()->userID = "ad-id";
  Facade()->ButtonClick("HomeScreen", "Button_StartGame");
  Facade()->ButtonClickUpgrade("HomeScreen", "Money Bonus", "upgrade_button_click");
  Facade()->RewardShowed("ad_rewardupgrade_showed", "Money Bonus");
  Facade()->CompletedRewardAd("ad_rewardupgrade_completed", "Money Bonus");
  auto app = Names("app");
  // Only the last eight lines are compared, since loading the game may have written some already:
  // three for each click and one for each video call.
  EXPECT_EQ(std::vector<std::string>(app.end() - 8, app.end()),
            (std::vector<std::string>{"screen HomeScreen", "user_id ad-id", "event button_click", "screen HomeScreen",
                                      "user_id ad-id", "event upgrade_button_click", "event ad_rewardupgrade_showed",
                                      "event ad_rewardupgrade_completed"}));
  EXPECT_EQ(Last("app", "button_click")["params"], (json{{"button_name", "Button_StartGame"}}));
  EXPECT_EQ(Last("app", "ad_rewardupgrade_completed")["params"], (json{{"typeReward", "Money Bonus"}}));
  // Clicks are named button first and then screen, while video reports are prefixed with "Ad" and
  // carry the event name and reward type.
  EXPECT_EQ(Names("game", {"design"}),
            (std::vector<std::string>{"Button_StartGame:HomeScreen", "Money Bonus:HomeScreen",
                                      "Ad:ad_rewardupgrade_showed:Money Bonus", "Ad:ad_rewardupgrade_completed:Money Bonus"}));
  // The clicks leave no trace in attribution; only the two video calls have a role there.
  EXPECT_EQ(Names("attribution", {"event"}),
            (std::vector<std::string>{"rewarded_video_shown", "rewarded_video_completed"}));
  // The screen class is one blank.
  EXPECT_EQ(Last("app", "HomeScreen")["params"]["screen_class"], " ");
}

TEST_F(Reports, ARoleWithoutATokenSendsNothingToAttributionAndNoServiceIsFine) {
  Load(3);
  // Changes the shared configuration for this test alone, as SetUp builds a new one with every
  // role before the next.
  ServicesConfig::Current().attributionTokens.erase("level_start");
  Flow()->StartGame();
  EXPECT_TRUE(Names("attribution", {"event"}).empty());
  // From here on there is no sink at all. The loss and the end of a tutorial that was never begun
  // must still run through, and the game must reach its GameOver state.
  AnalyticsServices::Set(nullptr, nullptr, nullptr);
  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  Facade()->TutorialEnd();
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameOver);
}

}  // namespace
}  // namespace gametest
