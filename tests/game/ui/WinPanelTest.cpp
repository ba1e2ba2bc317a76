/*
 * Plays wins frame by frame and checks what the win panel shows and pays: the count-up of income
 * and total, the choice of buttons, the claim for a video and the rare tool bar. A test loads the
 * panels, sets the state the win depends on, calls Win, then advances time and reads labels, fills
 * and money. The state has to be in place before Win, because the offer and the bar are checked
 * right after it. Tests that look at the panel across a reload hold it in a Ref, which turns false
 * once the panel is gone.
 */
#include <cmath>

#include "engine/platform/Log.h"
#include "tests/game/ui/WinLoseFixture.h"

namespace gametest {
namespace {

class WinScreen : public PanelsFixture {
 protected:
  // Gives the restart 90 frames to finish. Pointers to panels taken before this call are stale
  // afterwards. A failed ASSERT here leaves only this helper, so the calling test still runs on.
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    Frames(90);
    ASSERT_NE(Flow(), nullptr);
  }
  static engine::ui::Label* Total() { return WinPanel()->_monneyPoint->_tmp.Get(); }
  // A line is shown or hidden through the label's parent, so that object's own flag is read. A
  // null label counts as off.
  static bool LineOn(engine::ui::Label* l) { return l && l->transform()->parent()->gameObject()->activeSelf(); }
};

TEST_F(WinScreen, CountsTheIncomeAndTheTotalUpOneAfterTheOther) {
  LoadPanels(MakeCatalogue(3));
  Win({TypeCombo::Good});  // baseCoin 100, no Perfect: 100
  auto* win = WinPanel();
  ASSERT_TRUE(On(win));
  ASSERT_EQ(Flow()->Money_In_Game(), 100);
  EXPECT_EQ(Text(win->_tmpIncome.Get()), " $0");
  EXPECT_TRUE(LineOn(win->_tmpIncome.Get()));
  EXPECT_FALSE(LineOn(win->_tmpBonus.Get())) << "no bonus line on a standard level";
  const std::string before = Text(Total());

  // The income is still counting at 0.4 s and done by 0.8 s. The total starts at 0.5 s, so at 0.8
  // s it is partway with two digits, and at 1.1 s it reads 100.
  Seconds(0.4f);
  std::string mid = Text(win->_tmpIncome.Get());
  EXPECT_NE(mid, " $0");
  EXPECT_NE(mid, " $100");
  EXPECT_EQ(Text(Total()), before) << "the total waits 0.5 s before counting";

  Seconds(0.4f);
  EXPECT_EQ(Text(win->_tmpIncome.Get()), " $100");
  // Mid-count the coin has moved out with the digits, and the check mark with it: no overlap.
  ASSERT_EQ(Text(Total()).size(), 2u);
  EXPECT_FLOAT_EQ(win->_imgV->localPosition().x, -win->_monneyPoint->_icon->localPosition().x);
  Seconds(0.3f);
  EXPECT_EQ(Text(Total()), "100");
  // The check mark mirrors the coin that follows the text.
  float coinX = win->_monneyPoint->_icon->localPosition().x;
  EXPECT_GT(coinX, 0.f);
  EXPECT_FLOAT_EQ(win->_imgV->localPosition().x, -coinX);
}

// The larger of the base coin and the bonus of 100 picks the line: 40 shows the bonus, 150 shows
// the income, and a tie at 100 goes to the income.
TEST_F(WinScreen, ASpecialLevelShowsOnlyTheLargerLine) {
  struct Case {
    double baseCoin;
    bool bonusShown;
    const char* text;
  };
  for (Case k : {Case{40.0, true, " $100"}, Case{150.0, false, " $150"}, Case{100.0, false, " $100"}}) {
    SCOPED_TRACE(k.baseCoin);
    auto c = MakeCatalogue(3, {0});
    c.levels.levels[0].baseCoin = k.baseCoin;
    c.levels.levels[0].moneyBonus = 100;
    LoadPanels(c);
    // Unlocked before the reload, so the restarted scene already sees it.
    Data().productData[0]._isUnlocked = true;
    Reload();
    Win({TypeCombo::Good});
    auto* win = WinPanel();
    EXPECT_EQ(LineOn(win->_tmpBonus.Get()), k.bonusShown);
    EXPECT_EQ(LineOn(win->_tmpIncome.Get()), !k.bonusShown);
    Seconds(0.8f);
    EXPECT_EQ(Text(k.bonusShown ? win->_tmpBonus.Get() : win->_tmpIncome.Get()), k.text);
    Seconds(0.3f);
    // Only one line is shown but both amounts are paid: 40 + 100 gives 140, 150 + 100 gives 250.
    EXPECT_EQ(Text(Total()), std::to_string(static_cast<int>(k.baseCoin) + 100));
    // Each case loads its own catalogue, so the engine is reset before the next one.
    engine::Engine::Reset();
    Fresh();
  }
}

// If either condition is missing, Continue takes the place of the claim and "No thanks" pair.
TEST_F(WinScreen, TheVideoIsOfferedOnlyAfterTheFirstPlayAndWithAVideoLoaded) {
  struct Case {
    bool pastFirstPlay, video, offered;
  };
  LoadPanels(MakeCatalogue(5));
  for (Case k : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << k.pastFirstPlay << k.video);
    engine::PlayerPrefs::SetInt("FIRST_PLAY_1", k.pastFirstPlay ? 1 : 0);
    VideoReady(k.video);
    Win({TypeCombo::Good});
    auto* win = WinPanel();
    EXPECT_EQ(On(win->_btnClaimX3.Get()), k.offered);
    EXPECT_EQ(On(win->_btnNoThanks.Get()), k.offered);
    EXPECT_EQ(On(win->_btnContinue.Get()), !k.offered);
    // The cases share one load, so each win is followed by a restart, and the panel is looked up
    // anew in the next round.
    Reload();
  }
}

// The third win of an app run offers x5.
class WinClaim : public WinScreen {
 protected:
  // The count of 2 makes this win the third. The win itself pays 120 at once, so a granted x5
  // claim has to add 480 to reach 600.
  void OpenX5() {
    auto c = MakeCatalogue(3);
    c.levels.levels[0].baseCoin = 120.0;
    LoadPanels(c);
    Static::CompletedLevelCount = 2;
    PastFirstPlay();
    VideoReady();
    Win({TypeCombo::Good});
    ASSERT_EQ(Flow()->Money_In_Game(), 120);
    ASSERT_EQ(Flow()->MONEY(), 120);
  }
};

// The checks fall at about 2.9 s, where the button still has scale 0, at 3.6 s, where it is full
// size and tappable, and at 5.2 s, where the border is empty.
TEST_F(WinClaim, TheDeclineWaitsThreeSecondsAndTheBorderDrainsInFive) {
  OpenX5();
  auto* win = WinPanel();
  EXPECT_EQ(Text(win->_tmpClaimX3.Get()), "CLAIM x5");
  auto* noThanks = win->_btnNoThanks.Get();
  auto* border = win->_boderBtnClaimX3.Get();
  Frames(1);
  EXPECT_FLOAT_EQ(border->fillAmount(), 1.f);
  EXPECT_FALSE(noThanks->IsTappable());
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(noThanks->transform()->localScale().x, 0.f);
  EXPECT_GT(border->fillAmount(), 0.f);
  EXPECT_LT(border->fillAmount(), 1.f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(noThanks->transform()->localScale().x, 1.f);
  EXPECT_TRUE(noThanks->IsTappable());
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(border->fillAmount(), 0.f);
  EXPECT_TRUE(On(win)) << "nothing happens when the border runs out";
}

// The win of index 5 asks for a rating over the screen. Under the prompt the player cannot act on
// the offer, so its ring and its "No thanks" wait for the prompt to go, then run as they would have.
TEST_F(WinClaim, UnderTheRatingPromptTheCountdownWaitsForItToClose) {
  LoadPanels(MakeCatalogue(12));
  // The level is set before the reload so that the restarted scene plays index 5.
  Flow()->SetLEVEL(5);
  Reload();
  PastFirstPlay();
  VideoReady();
  Win({TypeCombo::Good});  // next index 6
  auto* win = WinPanel();
  auto* rating = Panel<PanelRating>(TypePanelUI::PanelRating);
  ASSERT_TRUE(On(win) && On(rating));
  auto* noThanks = win->_btnNoThanks.Get();
  auto* border = win->_boderBtnClaimX3.Get();
  ASSERT_TRUE(On(noThanks));
  Seconds(6.f);  // longer than the whole countdown
  EXPECT_FALSE(win->countdownStarted());
  EXPECT_FLOAT_EQ(border->fillAmount(), 1.f) << "the ring waits under the prompt";
  EXPECT_FLOAT_EQ(noThanks->transform()->localScale().x, 0.f);
  EXPECT_FALSE(noThanks->IsTappable());

  ASSERT_TRUE(Tap("PanelRating.ClickClose"));
  // The cap of 120 frames turns a prompt that never closes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 120 && On(rating); ++i) Frames(1);  // the prompt's way out
  ASSERT_FALSE(On(rating));
  // Half a second is a tenth of the five-second drain, hence a fill between 0.8 and 1. The later
  // checks come about 2.8, 3.6 and 5.2 s after the close.
  Seconds(0.5f);
  EXPECT_TRUE(win->countdownStarted());
  EXPECT_LT(border->fillAmount(), 1.f);
  EXPECT_GT(border->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(noThanks->transform()->localScale().x, 0.f) << "declining comes 3 s after the prompt, not before";
  Seconds(2.3f);
  EXPECT_FALSE(noThanks->IsTappable());
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(noThanks->transform()->localScale().x, 1.f);
  EXPECT_TRUE(noThanks->IsTappable());
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(border->fillAmount(), 0.f);
  EXPECT_TRUE(On(win));
}

TEST_F(WinClaim, AGrantedClaimPaysTheMultipleCountsUpAndReloads) {
  OpenX5();
  // The reload destroys the panel; the Ref can still be tested then, where a raw pointer would
  // dangle.
  engine::Ref<WinPanelScript> win(WinPanel());
  Seconds(1.2f);
  win->ClickClamX3();
  Seconds(0.5f);
  EXPECT_EQ(Flow()->MONEY(), 120) << "nothing before the video pays out";

  // The test raises the ad callback itself, which stands for the video having been watched.
  AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
  EXPECT_EQ(Flow()->MONEY(), 600);
  // With the claim disabled and "No thanks" hidden, neither can be pressed while the total counts
  // up and the reload is pending.
  EXPECT_FALSE(win->_btnClaimX3->interactable());
  EXPECT_FALSE(On(win->_btnNoThanks.Get()));
  Seconds(0.55f);
  EXPECT_EQ(Text(Total()), "600");
  // This is 1.55 s after the reward and the panel must still exist; 2 s later it must be gone.
  Seconds(1.f);
  EXPECT_TRUE(win) << "the reload waits 1.25 s";
  Seconds(2.f);
  EXPECT_FALSE(win) << "the scene was reloaded";
  ASSERT_NE(Flow(), nullptr);
  EXPECT_EQ(Flow()->MONEY(), 600);
}

TEST_F(WinClaim, AClaimWhileOfflineEarningsShowLeavesTheReloadToThatPanel) {
  OpenX5();
  engine::Ref<WinPanelScript> win(WinPanel());
  // Set before the claim is granted. The panel then pays as usual but raises the flag for the
  // other panel instead of reloading; the 4 s wait is longer than an ordinary claim takes to
  // reload.
  Static::IsShowOfflineEarning = true;
  win->ClickClamX3();
  AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
  Seconds(4.f);
  EXPECT_TRUE(win);
  EXPECT_TRUE(Static::IsNeedReloadSceneInOfflineEarning);
  EXPECT_EQ(Flow()->MONEY(), 600);
}

TEST_F(WinClaim, AClaimWithoutTheServiceOrAFailedVideoChangesNothing) {
  OpenX5();
  auto* win = WinPanel();
  // Turned off only after the win, since the offer itself needs the service. The reward callback
  // that follows has no request to answer, so it pays nothing.
  AdsManager::I()->_isInitialized = false;
  win->ClickClamX3();
  AdsManager::I()->OnRewardedVideoReceivedRewardEvent();
  EXPECT_EQ(Flow()->MONEY(), 120) << "no service: no request was made";

  AdsManager::I()->_isInitialized = true;
  win->ClickClamX3();
  // A failed video opens the no-ads panel and leaves both buttons usable, so the player can try
  // again or decline.
  AdsManager::I()->OnRewardedVideoFailedToPlayEvent();
  Frames(2);
  EXPECT_EQ(Flow()->MONEY(), 120);
  EXPECT_TRUE(On(Panel<PanelNoAds>(TypePanelUI::PanelNoAds)));
  EXPECT_TRUE(win->_btnClaimX3->interactable());
  EXPECT_TRUE(On(win->_btnNoThanks.Get()));
}

// Both handlers are called directly, whichever button is showing, and must behave alike: the money
// stays at 100 and play moves from index 0 to 1.
TEST_F(WinScreen, DecliningReloadsAtOnceForTheNextLevel) {
  for (auto click : {&WinPanelScript::ClickNoThanks, &WinPanelScript::ClickContinue}) {
    LoadPanels(MakeCatalogue(3));
    Win({TypeCombo::Good});
    engine::Ref<WinPanelScript> win(WinPanel());
    (win.Get()->*click)();
    Seconds(1.f);
    EXPECT_FALSE(win);
    ASSERT_NE(Flow(), nullptr);
    EXPECT_EQ(Flow()->Level_Playing(), 1);
    EXPECT_EQ(Flow()->MONEY(), 100) << "no multiplier";
    engine::Engine::Reset();
    Fresh();
  }
}

class WinRare : public WinScreen {
 protected:
  // One rare threshold at 2 new levels, one done before this win: the bar goes from 0.5 to 1.
  void OpenFullBar(bool rarePanel) {
    auto c = MakeCatalogue(3);
    c.tools.rareThresholds = {{"Level 2", 2}};
    LoadPanels(c, {.rarePanel = rarePanel});
    // Set before Win, which counts this level as the second: 1 of 2 is the bar's start at 0.5, 2
    // of 2 its end at 1.
    Data().totalLevelDone = 1;
    Win({TypeCombo::Good});
  }
  static bool AnyButton(WinPanelScript* w) {
    return On(w->_btnClaimX3.Get()) || On(w->_btnContinue.Get()) || On(w->_btnNoThanks.Get());
  }
};

// The bar holds at 50% for the first 0.2 s, is moving at 0.5 s and is full by 0.8 s, when the rare
// panel opens. No button shows at any check, because the way on leads through that panel.
TEST_F(WinRare, AFullBarHandsOverToTheRareToolPanel) {
  OpenFullBar(true);
  auto* win = WinPanel();
  auto* bar = win->_loadingRareTool.Get();
  auto* pct = win->_tmpPercentRareTool.Get();
  auto* rare = Panel<PanelUnlockRareTool>(TypePanelUI::PanelUnlockRareTool);
  EXPECT_TRUE(win->_rareToolGroup->activeSelf());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_EQ(Text(pct), "50%");
  EXPECT_FALSE(AnyButton(win));

  Seconds(0.2f);
  EXPECT_EQ(Text(pct), "50%");
  Seconds(0.3f);
  EXPECT_GT(bar->fillAmount(), 0.5f);
  EXPECT_LT(bar->fillAmount(), 1.f);
  EXPECT_FALSE(On(rare));
  Seconds(0.3f);
  EXPECT_EQ(Text(pct), "100%");
  EXPECT_TRUE(On(rare));
  EXPECT_EQ(rare->_toolDTO._id, 1);
  // Handing over moves to the next threshold and sets the level counter back to 0, so the levels
  // already used are not counted twice. The new index is also in the save.
  EXPECT_EQ(Data().idRareToolCheck, 1);
  EXPECT_EQ(Data().totalLevelDone, 0);
  EXPECT_NE(SavedText().find("\"idRareToolCheck\":1"), std::string::npos);
  Seconds(0.5f);
  EXPECT_FALSE(On(win)) << "the win screen closes behind it";
  EXPECT_FALSE(AnyButton(win));
}

TEST_F(WinRare, WithoutARareToolPanelTheBarFillsAndTheButtonsStay) {
  // Created before the win so that it catches the message logged when the panel is not found.
  engine::LogCapture log;
  OpenFullBar(false);
  auto* win = WinPanel();
  EXPECT_TRUE(On(win->_btnContinue.Get()));
  Seconds(1.f);
  EXPECT_EQ(Text(win->_tmpPercentRareTool.Get()), "100%");
  EXPECT_TRUE(On(win));
  EXPECT_EQ(Data().idRareToolCheck, 0) << "the reward stays due";
  EXPECT_TRUE(log.Contains("PanelUnlockRareTool not register"));
}

// With every Rare tool owned there is nothing to fill the bar for: it does not show, and the
// thresholds stay where they are.
TEST_F(WinRare, WithEveryRareToolOwnedTheBarIsNotShown) {
  auto c = MakeCatalogue(3);
  c.tools.rareThresholds = {{"Level 2", 2}};
  // Changed in the catalogue before the load, so the scene starts with the tool owned.
  c.tools.tools[1]._isDefault = true;  // the only rare tool is owned
  LoadPanels(c);
  Data().totalLevelDone = 1;
  Win({TypeCombo::Good});
  // Longer than the 0.8 s in which a shown bar fills and hands over, so a late handover would be
  // caught.
  Seconds(1.f);
  EXPECT_FALSE(WinPanel()->_rareToolGroup->activeSelf());
  EXPECT_FALSE(WinPanel()->_tmpPercentRareTool->gameObject()->activeInHierarchy());
  EXPECT_EQ(Data().idRareToolCheck, 0);
  EXPECT_EQ(Data().totalLevelDone, 2) << "counted, never handed out";
  EXPECT_TRUE(On(WinPanel()->_btnContinue.Get()));
}

// Cut, not rounded; and read as the bar shows it (a share past the ends, from a bar that could not
// hand over or a save's counter, shows the bar's end, never "120%" or "-20%").
TEST(WinPercent, TheWholePercentIsCutNotRoundedAndKeptToTheBar) {
  // The first entry names std::pair and so fixes the element type for the rest. 0.014 is 1.4
  // percent and is cut to 1. 2e9 would be 2e11 percent, more than an int holds, so the limit has
  // to come before the conversion; NaN must read as 0%.
  for (auto [fill, text] : {std::pair{0.999f, "99%"}, {0.5f, "50%"}, {1.f, "100%"}, {0.f, "0%"}, {0.014f, "1%"},
                            {1.2f, "100%"}, {-0.2f, "0%"}, {2e9f, "100%"}, {std::nanf(""), "0%"}})
    EXPECT_EQ(WinPanelScript::PercentText(fill), text) << fill;
}

}  // namespace
}  // namespace gametest
