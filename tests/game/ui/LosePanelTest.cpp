/*
 * Checks the lose panel: the cause it names, when its buttons and border change, and what skipping
 * a level pays and where it leads. A test loads the panels, loses through the game flow, then
 * works the panel and, for a skip, raises the rewarded video's event by hand. Since a restart
 * rebuilds the scene, Flow() and LosePanel() are asked again afterwards, and a Ref is held where a
 * test must tell whether the old panel is gone.
 */
#include "tests/game/ui/WinLoseFixture.h"

namespace gametest {
namespace {

class LoseScreen : public PanelsFixture {
 protected:
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    // The frames give the restart time to finish before the flow is used again.
    Frames(90);
    ASSERT_NE(Flow(), nullptr);
  }
  static void LoseByOverDrive() {
    Flow()->StartGame();
    Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  }
};

TEST_F(LoseScreen, NamesTheCauseAtOnceOrAfterTheThirdBad) {
  LoadPanels(MakeCatalogue(3));
  LoseByOverDrive();
  EXPECT_TRUE(On(LosePanel()));
  EXPECT_EQ(Text(LosePanel()->_tmpDes.Get()), "You screwed too much!");
  Reload();

  Flow()->StartGame();
  // Three Bad results lose the game with a delay: the panel is still off at 0.7 s and on at 0.8 s.
  for (int i = 0; i < 3; ++i) Flow()->AddComboType(TypeCombo::Bad);
  Seconds(0.7f);
  EXPECT_FALSE(On(LosePanel()));
  Seconds(0.1f);
  EXPECT_TRUE(On(LosePanel()));
  EXPECT_EQ(Text(LosePanel()->_tmpDes.Get()), "Too many bad!");
}

TEST_F(LoseScreen, PlayAgainAppearsAfterThreeSecondsAndKeepsTheLevel) {
  LoadPanels(MakeCatalogue(5));
  Flow()->SetLEVEL(2);
  Reload();
  Flow()->SetLevel_Playing(0);  // an older level, as chosen from the product screen
  Flow()->InitGame();
  LoseByOverDrive();
  auto* again = LosePanel()->_btnNoThanks.Get();
  auto* border = LosePanel()->_boder.Get();
  Frames(1);
  EXPECT_FLOAT_EQ(border->fillAmount(), 1.f);
  // The button cannot be tapped at 2.9 s and can be at 3.6 s. The border runs longer and is empty
  // by 5.2 s.
  Seconds(2.9f);
  EXPECT_FALSE(again->IsTappable()) << "scale " << again->transform()->localScale().x;
  Seconds(0.7f);
  EXPECT_TRUE(again->IsTappable());
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(border->fillAmount(), 0.f);

  LosePanel()->ClickNoThanks();
  Frames(90);
  ASSERT_NE(Flow(), nullptr);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
  EXPECT_EQ(Flow()->Level_Playing(), 0) << "the same level again, not the highest";
  EXPECT_FALSE(Static::IsPlayAgain);
}

TEST_F(LoseScreen, ASkipPaysTheWholeBaseCoinsAndMovesOn) {
  // In the first case the level played is also the highest, so both move from 0 to 1. In the
  // second, level 1 is played with 3 reached: play goes on to 2 and LEVEL stays 3.
  struct Case {
    int level, playing;
    int levelAfter;
  };
  // A new level moves LEVEL along; skipping an older one leaves it.
  for (Case k : {Case{0, 0, 1}, Case{3, 1, 3}}) {
    SCOPED_TRACE(k.playing);
    auto c = MakeCatalogue(5);
    // A fraction shows the rounding: 12.9 must pay 12 coins, not 13.
    for (auto& l : c.levels.levels) l.baseCoin = 12.9;
    LoadPanels(c);
    Flow()->SetLEVEL(k.level);
    Flow()->SetLevel_Playing(k.playing);
    Flow()->InitGame();
    VideoReady();
    LoseByOverDrive();
    // The reference turns false once the panel is destroyed, where a plain pointer would dangle
    // after the reload.
    engine::Ref<LosePanelScript> lose(LosePanel());
    lose->ClickSkipLevel();
    EXPECT_EQ(Flow()->MONEY(), 0) << "nothing before the video pays out";
    AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
    EXPECT_EQ(Flow()->MONEY(), 12);
    EXPECT_EQ(Flow()->Level_Playing(), k.playing + 1);
    EXPECT_EQ(Flow()->LEVEL(), k.levelAfter);
    EXPECT_FALSE(Data().productData[static_cast<size_t>(k.playing)]._isPass) << "a skipped level is not passed";
    Frames(60);
    EXPECT_FALSE(lose) << "reloaded";
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(LoseScreen, ASkipWhileOfflineEarningsShowLeavesTheReloadToThatPanel) {
  LoadPanels(MakeCatalogue(3));
  VideoReady();
  LoseByOverDrive();
  engine::Ref<LosePanelScript> lose(LosePanel());
  // The flag has to be set before the skip is paid out. The reload is then just noted in a second
  // flag, and the lose panel is still there after 2 s, though the money is paid.
  Static::IsShowOfflineEarning = true;
  lose->ClickSkipLevel();
  AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
  Seconds(2.f);
  EXPECT_TRUE(lose);
  EXPECT_TRUE(Static::IsNeedReloadSceneInOfflineEarning);
  EXPECT_EQ(Flow()->MONEY(), 100);
}

TEST_F(LoseScreen, ASkipWithoutTheServiceDoesNothing) {
  LoadPanels(MakeCatalogue(3));
  LoseByOverDrive();
  engine::Ref<LosePanelScript> lose(LosePanel());
  // VideoReady was not called, so the click starts no video, and the reward event that follows has
  // nothing to pay for.
  lose->ClickSkipLevel();
  AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
  Seconds(1.f);
  EXPECT_TRUE(lose);
  EXPECT_EQ(Flow()->MONEY(), 0);
  EXPECT_EQ(Flow()->Level_Playing(), 0);
}

}  // namespace
}  // namespace gametest
