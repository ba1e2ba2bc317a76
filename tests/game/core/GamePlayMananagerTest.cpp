/*
 * Drives the flow controller through whole games in a loaded scene: lobby, play, win or loss,
 * reload, and absence from the app. Most tests load a small catalogue, set LEVEL (the highest
 * level reached) or the level being played, act, and then read the state, the panels and the saved
 * data. A reload rebuilds the scene but keeps the stored settings and the Static flags; tests that
 * need a new process reset the engine and those flags themselves. Panels change over several
 * frames, so checks on them often come after some frames or seconds have run.
 */
#include "tests/game/core/GameFixture.h"

#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace gametest {
namespace {

class FlowTest : public GameFixture {
 protected:
  /// Makes `level` the highest level reached and reloads, so the lobby opens on it.
  void ReachLevel(int level) {
    // LEVEL has to be set before the reload, because the new scene chooses the level to play from
    // the saved value.
    Flow()->SetLEVEL(level);
    Reload();
  }
  // Hides the fixture's Reload and runs 90 frames instead of 3, leaving time for delayed panels. A
  // failed assertion here leaves only this function, not the test that called it.
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    Frames(90);
    ASSERT_NE(Flow(), nullptr);
  }
};

TEST_F(FlowTest, TheThirdBadLosesAndTheLoseScreenFollows) {
  LoadGame(MakeCatalogue(3));
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
  Flow()->StartGame();
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);
  Frames(1);  // a panel goes off after its exit animations
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelInGame));
  for (auto c : {TypeCombo::Bad, TypeCombo::Good, TypeCombo::Perfect, TypeCombo::Bad, TypeCombo::Good})
    Flow()->AddComboType(c);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);  // two Bad are not enough

  // The three Bad combos are spread among Good and Perfect ones, so the count covers the whole
  // attempt and does not need them in a row.
  Flow()->AddComboType(TypeCombo::Bad);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameOver);
  EXPECT_EQ(Flow()->TypeGameOver(), TypeGameOver::BadManyTimes);
  // The lose screen appears between 0.7 and 0.8 seconds after the loss, while the state changes at
  // once.
  Seconds(0.7f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelGameOver));
  Seconds(0.1f);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelGameOver));

  // Nothing follows a loss.
  Flow()->GameWin();
  // Another reason and no delay: the first loss must keep its reason, and the late win above must
  // pay nothing.
  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameOver);
  EXPECT_EQ(Flow()->TypeGameOver(), TypeGameOver::BadManyTimes);
  EXPECT_EQ(Flow()->MONEY(), 0);
}

TEST_F(FlowTest, TheRewardFollowsThePerfectShareAndTheTwoUpgrades) {
  auto c = MakeCatalogue(3, {1});
  c.economy.moneyBonusConfig[0].value = 0.2f;
  LoadGame(c);
  // 100 coins x (1 + 0.6) x capacity 1.0 = 160, then x (1 + 0.2) for the quality upgrade = 192.
  EXPECT_EQ(Flow()->GetEarningCoin(c.levels.levels[0], 0.6f), 192);  // a = 160
  EXPECT_EQ(Flow()->GetEarningCoin(c.levels.levels[0], 0.f), 120);   // a = 100

  std::vector<int64_t> changes;
  auto h = EventManager::_onUpdateMoney.Subscribe([&](int64_t v) { changes.push_back(v); });
  // Three Perfect out of five give the share 0.6 used above, so the win has to pay the same 192.
  Win({TypeCombo::Perfect, TypeCombo::Good, TypeCombo::Perfect, TypeCombo::Bad, TypeCombo::Perfect});
  EventManager::_onUpdateMoney.Unsubscribe(h);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameWin);
  EXPECT_EQ(Flow()->Money_In_Game(), 192);
  EXPECT_EQ(Flow()->MONEY(), 192);
  EXPECT_EQ(changes, (std::vector<int64_t>{192}));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelGameWin));
  EXPECT_NE(SavedText().find("\"money\":192"), std::string::npos);

  // A special level adds its bonus after the rounding.
  Data().productData[1]._isUnlocked = true;
  Reload();
  ASSERT_EQ(Flow()->LevelDTO().id, 1);
  // No Perfect means share 0 and 120 coins. The bonus of 400 is added unscaled; the 0.2 upgrade
  // would have made it 480.
  Win({TypeCombo::Good});
  EXPECT_EQ(Flow()->Money_In_Game(), 120 + 400);
}

TEST_F(FlowTest, EarningsAndMoneyHoldAtTheirLimits) {
  auto c = MakeCatalogue(3);
  c.levels.levels[0].baseCoin = 1e9;
  // 1e9 x 2 x 1000 is 2e12, far above INT32_MAX, so the earning of the level is held at
  // 2147483647.
  c.economy.screwQualityConfig[0].value = 1000.f;
  LoadGame(c);
  // Leaves room for 5 coins. It is set before subscribing so that this change is not recorded.
  Flow()->SetMONEY(INT64_MAX - 5);
  std::vector<int64_t> changes;
  auto h = EventManager::_onUpdateMoney.Subscribe([&](int64_t v) { changes.push_back(v); });
  Win({TypeCombo::Perfect});
  EXPECT_EQ(Flow()->Money_In_Game(), INT32_MAX);
  EXPECT_EQ(Flow()->MONEY(), INT64_MAX);
  Flow()->SetMONEY(INT64_MIN);
  EventManager::_onUpdateMoney.Unsubscribe(h);
  // Listeners get the change that was really applied, 5 rather than the full earning. The drop
  // from INT64_MAX to INT64_MIN does not fit in 64 bits, so it is reported as INT64_MIN.
  EXPECT_EQ(changes, (std::vector<int64_t>{5, INT64_MIN}));
  Flow()->AddMONEY(-1);
  EXPECT_EQ(Flow()->MONEY(), INT64_MIN);
}

TEST_F(FlowTest, TheVideoMultiplierCyclesTwoThreeFive) {
  LoadGame(MakeCatalogue(12));
  std::vector<int> offered;
  // Four wins show the cycle returning to 2. Its position has to survive the scene reload between
  // wins.
  for (int i = 0; i < 4; ++i) {
    Win();
    offered.push_back(Static::ValueMultipleMoney);
    Reload();
  }
  EXPECT_EQ(offered, (std::vector<int>{2, 3, 5, 2}));
  EXPECT_EQ(Static::CompletedLevelCount, 4);
  EXPECT_EQ(Flow()->Level_Playing(), 4);
  EXPECT_EQ(Data().missionData.completeLevel, 4);
  EXPECT_EQ(Data().missionData.playNewLevel, 4);
  EXPECT_EQ(Data().totalLevelDone, 4);
}

TEST_F(FlowTest, WinningTheLastLevelStaysOnIt) {
  LoadGame(MakeCatalogue(3));
  ReachLevel(2);
  Win();
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_EQ(Flow()->LEVEL(), 2);
  EXPECT_TRUE(Data().productData[2]._isPass);
  // No new level follows the last one, so this counter stays at 0 while completeLevel still counts
  // the win.
  EXPECT_EQ(Data().missionData.playNewLevel, 0);
  EXPECT_EQ(Data().missionData.completeLevel, 1);
}

TEST_F(FlowTest, WinningAnOlderLevelKeepsLevelAndTheNextAttemptReturnsToIt) {
  LoadGame(MakeCatalogue(6));
  ReachLevel(4);
  Flow()->SetLevel_Playing(1);
  // Sets up the chosen level in the same scene; a reload would go back to LEVEL, as the check
  // after the win shows.
  Flow()->InitGame();
  Win();
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_EQ(Flow()->LEVEL(), 4);
  EXPECT_EQ(Data().totalLevelDone, 0);
  Reload();
  EXPECT_EQ(Flow()->Level_Playing(), 4);

  // Play again keeps the level chosen, once.
  Flow()->SetLevel_Playing(1);
  Static::IsPlayAgain = true;
  Reload();
  EXPECT_EQ(Flow()->Level_Playing(), 1);
  // The flag is used up by one reload, so the next one returns to LEVEL again.
  EXPECT_FALSE(Static::IsPlayAgain);
}

TEST_F(FlowTest, AdvanceLevelMovesPlayOnAndLevelFollowsOnlyUp) {
  struct Case {
    int level, playing;
    int playingAfter, levelAfter;
    bool rose;
  } cases[] = {
      {2, 2, 3, 3, true},    // the newest level: the next one is new
      {4, 1, 2, 4, false},   // an older level: LEVEL stays
      {5, 5, 5, 5, false},   // the last level: play stays on it
      {0, 5, 5, 5, true},    // LEVEL behind the level played catches up
  };
  LoadGame(MakeCatalogue(6));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LEVEL " << c.level << ", playing " << c.playing);
    Flow()->SetLEVEL(c.level);
    Flow()->SetLevel_Playing(c.playing);
    // The result tells whether LEVEL rose, not whether play moved. With LEVEL 4 and playing 1,
    // play moves to 2 but the result is false; with LEVEL 0 and playing 5, play stays but the
    // result is true.
    EXPECT_EQ(Flow()->AdvanceLevel(), c.rose);
    EXPECT_EQ(Flow()->Level_Playing(), c.playingAfter);
    EXPECT_EQ(Flow()->LEVEL(), c.levelAfter);
    EXPECT_EQ(Data().level, c.levelAfter);
  }
}

TEST_F(FlowTest, ALockedSpecialLevelIsOfferedOnceThenSkipped) {
  LoadGame(MakeCatalogue(6, {2}));
  ReachLevel(2);
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelAllGame));
  // The offer is recorded in the settings, and that record makes the next reload skip the level.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowSpecialPopUp_2"), 1);

  Reload();
  EXPECT_EQ(Flow()->Level_Playing(), 3);
  EXPECT_EQ(Flow()->LEVEL(), 3);  // LEVEL follows when it was behind
  EXPECT_EQ(Flow()->LevelDTO().id, 3);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  // Skipping moves play on to 3 but leaves the special level locked.
  EXPECT_FALSE(Data().productData[2]._isUnlocked);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
}

TEST_F(FlowTest, ASkippedSpecialLastLevelFallsBackToAPlayableOne) {
  LoadGame(MakeCatalogue(3, {2}));
  // Marks the offer as already made, so the level is skipped the first time it is reached.
  engine::PlayerPrefs::SetInt("ShowSpecialPopUp_2", 1);
  ReachLevel(2);  // no next level to skip to
  EXPECT_EQ(Flow()->Level_Playing(), 1);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
}

TEST_F(FlowTest, CountersAtTheirLimitStayThereOnTheNextWinAndDay) {
  constexpr int kMax = std::numeric_limits<int>::max();
  GameData full;
  full.productData = {ProductData(0, true, false), ProductData(1, true, false), ProductData(2, true, false)};
  full.chapterDatas = {true};
  full.toolData = {ToolData(0, true)};
  full.missionData = {kMax, kMax, kMax, kMax, kMax, kMax};
  full.totalLevelDone = kMax;
  full.timeQuitGame = "12/16/2024 10:00:00";  // a day before the clock: the day counts
  // The full counters must be in place before loading, because the day is counted during start-up
  // and the others on the win.
  engine::PlayerPrefs::SetString(DataManager::KEY_DATA, full.ToText());
  Static::CompletedLevelCount = kMax;
  LoadGame(MakeCatalogue(3));
  Win();
  const auto& m = Data().missionData;
  for (int v : {m.consuccutiveDay, m.completeLevel, m.playNewLevel, Data().totalLevelDone, Static::CompletedLevelCount})
    EXPECT_EQ(v, kMax);
  // A counter that wrapped past the limit would be written as a negative number, which shows up in
  // the text as a colon followed by a minus sign.
  EXPECT_EQ(SavedText().find(":-"), std::string::npos);  // no negative count written
}

TEST_F(FlowTest, ASaveThatLocksEveryLevelStillReachesTheLobby) {
  GameData locked;
  locked.productData = {ProductData(0, false, false), ProductData(1, false, false), ProductData(2, false, false)};
  locked.chapterDatas = {true};
  locked.toolData = {ToolData(0, true)};
  engine::PlayerPrefs::SetString(DataManager::KEY_DATA, locked.ToText());
  // Every offer counts as already made, so no level can stop the search by showing the special
  // level panel.
  for (int i = 0; i < 3; ++i) engine::PlayerPrefs::SetInt("ShowSpecialPopUp_" + std::to_string(i), 1);
  engine::LogCapture log;
  LoadGame(MakeCatalogue(3));
  EXPECT_TRUE(log.Contains("locks level 1", engine::LogLevel::Warning));
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
  EXPECT_EQ(Flow()->Level_Playing(), 0);  // level 0 is open in every game
  // Level 0 is unlocked in the data itself, not just chosen for play.
  EXPECT_TRUE(Data().productData[0]._isUnlocked);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
}

TEST_F(FlowTest, DecliningASpecialLevelRightBeforeAnotherLandsOnAPlayableLevel) {
  LoadGame(MakeCatalogue(12, {7, 8}));
  ReachLevel(7);
  ASSERT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel));
  // The decline, in its order: the next level is set up before the offer is put away.
  Flow()->SetLEVEL(Flow()->LEVEL() + 1);
  Flow()->SetLevel_Playing(Flow()->LEVEL());
  Flow()->InitGame();
  UIManager::I()->Hide(TypePanelUI::PanelSpecialLevel, nullptr);
  UIManager::I()->Show(TypePanelUI::PanelAllGame, nullptr, 0.f);
  UIManager::I()->Show(TypePanelUI::PanelStart, nullptr, 0.f);
  Frames(30);
  EXPECT_EQ(Flow()->Level_Playing(), 9);
  EXPECT_TRUE(Data().productData[9]._isUnlocked);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  // Level 8 was never shown to the player: reached afresh, it is offered.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowSpecialPopUp_8", 0), 0);
}

TEST_F(FlowTest, ALockedChapterSendsTheLobbyToTheHighestPlayableLevel) {
  // 24 levels make two chapters of twelve. Level 14 lies in the second, which is still locked, so
  // the search goes back into levels 0 to 11.
  LoadGame(MakeCatalogue(24, {11}));
  ReachLevel(14);
  EXPECT_EQ(Flow()->Level_Playing(), 10);  // 11 is a locked special level
  EXPECT_EQ(Flow()->LevelDTO().id, 10);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelProduct));
  // Only the level being played falls back; the progress reached is kept.
  EXPECT_EQ(Flow()->LEVEL(), 14);
}

TEST_F(FlowTest, OfflineEarningsAfterThreeMinutesAway) {
  LoadGame(MakeCatalogue(3));
  // Pausing saves the quit time and resuming measures against it, so the clock has to move between
  // the two calls.
  auto away = [&](double seconds) {
    engine::Application::SetPaused(true);
    engine::Clock::Advance(seconds);
    engine::Application::SetPaused(false);
  };
  away(120);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
  EXPECT_EQ(Data().timeQuitGame, "12/17/2024 10:00:00");
  // The app leaves at 10:02:00 and returns at 10:05:00; exactly 180 seconds are enough.
  away(180);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
  EXPECT_EQ(Data().timeQuitGame, "12/17/2024 10:02:00");  // saved when the app left
  EXPECT_NE(SavedText().find("10:02:00"), std::string::npos);

  // Not at level index 1 before the upgrade tutorial.
  UIManager::I()->Hide(TypePanelUI::PanelOfflineEarning, nullptr);
  Frames(1);
  ReachLevel(1);
  away(600);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
  // Only this stored flag differs between the two absences of 600 seconds, so it decides whether
  // the pop-up opens at level index 1.
  engine::PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
  away(600);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
}

TEST_F(FlowTest, AConsecutiveDayCountsOncePerProcess) {
  auto c = MakeCatalogue(3);
  LoadGame(c);
  engine::Application::SetFocused(false);  // saves the quit time too
  EXPECT_EQ(Data().missionData.consuccutiveDay, 0);

  // A new process, a day later.
  engine::Engine::Reset();
  engine::Application::ResetState();
  Static::Reset();
  engine::Clock::Advance(24 * 3600);
  LoadGame(c);
  EXPECT_EQ(Data().missionData.consuccutiveDay, 1);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
  EXPECT_TRUE(Static::IsFirstOpen);
  // A reload stays in the same process, so neither the day nor the absence is counted a second
  // time.
  Reload();
  EXPECT_EQ(Data().missionData.consuccutiveDay, 1);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
}

// A quit time in any form the platform's general pattern reads back counts its absence; one in the
// future (the clock was moved back) counts nothing and opens no pop-up.
TEST_F(FlowTest, TheQuitTimeIsReadLenientlyAndAFutureOneCountsNothing) {
  struct Case {
    const char* quit;
    bool counted;
  };
  for (Case k : {Case{"12/16/2024 10:00", true}, Case{"12/16/2024 10:00:00 AM", true}, Case{"12/16/2024", true},
                 Case{"12/18/2024 10:00:00", false}}) {
    SCOPED_TRACE(k.quit);
    // Puts the clock back to 12/17/2024 10:00:00 and empties the settings for each case.
    Fresh();
    engine::Engine::Reset();
    GameData saved;
    // Level index 1 would hold the pop-up back until the upgrade tutorial, so the save starts at
    // 2.
    saved.level = 2;
    saved.timeQuitGame = k.quit;
    engine::PlayerPrefs::SetString(DataManager::KEY_DATA, saved.ToText());
    LoadGame(MakeCatalogue(3));  // the clock reads 12/17/2024 10:00:00
    EXPECT_EQ(Data().timeQuitGame, k.quit) << "kept at load";
    EXPECT_EQ(Data().missionData.consuccutiveDay, k.counted ? 1 : 0);
    EXPECT_EQ(PanelOn(TypePanelUI::PanelOfflineEarning), k.counted);
    // Coming back from the background with that quit time still stored.
    UIManager::I()->Hide(TypePanelUI::PanelOfflineEarning, nullptr);
    Frames(1);
    Data().timeQuitGame = k.quit;
    // Only the return is signalled. Going through a real pause first would save the current time
    // over the quit time under test.
    Flow()->OnApplicationPause(false);
    EXPECT_EQ(PanelOn(TypePanelUI::PanelOfflineEarning), k.counted);
  }
}

TEST_F(FlowTest, ShorterThanADayCountsNothing) {
  auto c = MakeCatalogue(3);
  LoadGame(c);
  engine::Application::SetPaused(true);
  engine::Engine::Reset();
  engine::Application::ResetState();
  Static::Reset();
  // One second short of 24 hours: crossing midnight alone does not make a consecutive day.
  engine::Clock::Advance(24 * 3600 - 1);
  LoadGame(c);
  EXPECT_EQ(Data().missionData.consuccutiveDay, 0);
}

TEST_F(FlowTest, TheRatingPromptFollowsEveryThirdLevelFromSix) {
  struct Case {
    int won;
    bool rated;
    bool prompt;
  };
  // The values are indexes, so 5 is the sixth level and 8 the ninth, both prompting. Index 6 is
  // the seventh, not a multiple of three; index 2 is the third, a multiple but below six. A player
  // who has rated is not asked again.
  for (Case k : {Case{5, false, true}, Case{6, false, false}, Case{8, false, true}, Case{5, true, false},
                 Case{2, false, false}}) {
    Fresh();
    engine::Engine::Reset();
    engine::PlayerPrefs::SetInt("ShowRateVintora", k.rated ? 1 : 0);
    LoadGame(MakeCatalogue(12));
    ReachLevel(k.won);
    Win();
    EXPECT_EQ(PanelOn(TypePanelUI::PanelRating), k.prompt) << "won index " << k.won;
  }
}

TEST_F(FlowTest, ReplayRebuildsTheModelAndKeepsPlaying) {
  LoadGame(MakeCatalogue(3));
  Flow()->StartGame();
  Flow()->AddComboType(TypeCombo::Bad);
  // The Ref follows the object without keeping it alive, so it tests false once the old model has
  // been destroyed.
  engine::Ref<ModelGame> oldModel(Flow()->ModelGame());
  int inits = 0, starts = 0;
  auto a = EventManager::_onInitGame.Subscribe([&] { ++inits; });
  auto b = EventManager::_onStartGame.Subscribe([&] { ++starts; });
  Flow()->ReplayGame();
  Frames(60);
  EventManager::_onInitGame.Unsubscribe(a);
  EventManager::_onStartGame.Unsubscribe(b);
  // One replay raises each event once: the level is set up again and play starts without a stop in
  // the lobby.
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(oldModel);
  ASSERT_NE(Flow()->ModelGame(), nullptr);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);
  // The Bad added before the replay must not count towards the three that lose the new attempt.
  EXPECT_TRUE(Flow()->TypeCombos().empty());
  EXPECT_EQ(Flow()->GetLevelProgress(), 0.f);
}

}  // namespace
}  // namespace gametest
