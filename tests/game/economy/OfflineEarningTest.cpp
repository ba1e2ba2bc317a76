#include <limits>

#include "engine/platform/Application.h"
#include "game/core/Static.h"
#include "game/ui/WinPanelScript.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class OfflineEarnings : public EconomyScreensFixture {
 protected:
  /// The app in the background for `seconds` of the clock.
  static void Away(double seconds) {
    engine::Application::SetPaused(true);
    engine::Clock::Advance(seconds);
    engine::Application::SetPaused(false);
  }
  static engine::ui::Button* ButtonOf(const char* binding) {
    for (auto* b : Offline()->gameObject()->GetComponentsInChildren<engine::ui::Button>())
      if (b->HasBinding(binding)) return b;
    return nullptr;
  }
};

TEST(OfflineAmount, IsTheHourlyRateOverTheTimeAwayRoundedUp) {
  struct Case {
    double minutes;
    float rate;
    int amount;
  };
  for (Case k : {Case{90.0, 100.f, 150}, Case{1.0, 100.f, 2}, Case{0.0, 100.f, 0}, Case{3.0, 0.f, 0},
                 Case{-90.0, 100.f, 0},  // a quit time ahead of the clock pays nothing
                 Case{1e12, 100.f, std::numeric_limits<int>::max()},  // held at the limit, not wrapped
                 Case{2147483647.0 * 60.0 / 100.0, 100.f, std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE(k.minutes);
    EXPECT_EQ(PanelOfflineEarning::Amount(k.minutes, k.rate), k.amount);
  }
}

TEST_F(OfflineEarnings, NinetyMinutesAtAHundredAnHourPayOneHundredFifty) {
  Saved(2, 1000);
  LoadEconomy(EconomyCatalogue());
  Away(90 * 60);
  ASSERT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
  EXPECT_TRUE(Static::IsShowOfflineEarning);
  EXPECT_EQ(Offline()->_moneyEarning, 150);
  EXPECT_EQ(Text(Offline()->_tmpValueCollect.Get()), "$150");
  EXPECT_FALSE(Offline()->_btnCollectX2->activeSelf()) << "no video ready";

  // The amount stays what it was when the panel showed.
  engine::Clock::Advance(3600);
  Frames(30);
  EXPECT_EQ(Text(Offline()->_tmpValueCollect.Get()), "$150");
  Offline()->ClickCollect();
  Offline()->ClickCollect();  // a second tap while it leaves pays nothing more
  EXPECT_EQ(Flow()->MONEY(), 1150);
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
  EXPECT_FALSE(Static::IsShowOfflineEarning);
}

TEST_F(OfflineEarnings, CollectingTwiceByVideoPaysExactlyDouble) {
  Saved(2, 0);
  auto c = EconomyCatalogue();
  LoadEconomy(c);
  Flow()->SetMarketingLevel(2);  // 121 per hour
  auto* ads = VideoReady();
  Away(37 * 60);
  ASSERT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
  int shown = Offline()->_moneyEarning;
  EXPECT_EQ(shown, 75);  // 74.62 rounded up
  ASSERT_TRUE(Offline()->_btnCollectX2->activeSelf());

  // A video closed early changes nothing and leaves the panel up.
  ButtonOf("PanelOfflineEarning.ClickCollectX2")->onClick.Invoke();
  EXPECT_EQ(ads->_paramNameReward, "Double Your Reward");
  Frames(30);
  EXPECT_EQ(Flow()->MONEY(), 0);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));

  ads->OnRewardedVideoReceivedRewardEvent();
  EXPECT_EQ(Flow()->MONEY(), 2 * shown);
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
}

TEST_F(OfflineEarnings, AClockMovedBackPaysNothingAndOpensNothing) {
  Saved(2, 0);
  LoadEconomy(EconomyCatalogue());
  Away(-2 * 3600);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelOfflineEarning));
  // Shown by other means, it still pays nothing.
  Data().timeQuitGame = engine::Clock::Now().AddHours(5).ToString();
  UIManager::I()->Show(TypePanelUI::PanelOfflineEarning, nullptr, 0.f);
  EXPECT_EQ(Offline()->_moneyEarning, 0);
  EXPECT_EQ(Text(Offline()->_tmpValueCollect.Get()), "$0");
}

// A won level's claim that ends while this panel is up leaves the reload to the panel's closing,
// 1 s after it.
TEST_F(OfflineEarnings, AClaimWhileThePanelIsUpReloadsOnlyAfterTheCollect) {
  Saved(2, 0);
  LoadEconomy(EconomyCatalogue());
  engine::PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
  auto* ads = VideoReady();
  Win();
  Seconds(1.f);
  Away(10 * 60);
  ASSERT_TRUE(PanelOn(TypePanelUI::PanelOfflineEarning));
  auto* win = UIManager::I()->GetPanel<WinPanelScript>(TypePanelUI::PanelGameWin);
  win->ClickClamX3();
  ads->OnRewardedVideoReceivedRewardEvent();
  Seconds(3.f);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameWin) << "no reload while the panel is up";
  EXPECT_TRUE(Static::IsNeedReloadSceneInOfflineEarning);

  Offline()->ClickCollect();
  EXPECT_FALSE(Static::IsNeedReloadSceneInOfflineEarning);
  Seconds(0.9f);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameWin) << "the reload waits 1 s";
  Seconds(1.f);
  ASSERT_NE(Flow(), nullptr);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
}

}  // namespace
}  // namespace economytest
