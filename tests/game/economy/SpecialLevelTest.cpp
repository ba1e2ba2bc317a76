/*
 * Checks the offer shown when progress stands at a special level: its timing, what declining does,
 * and how a video unlock leads to the bonus on a win. LoadAtOffer stores the progress and loads
 * the game, and the offer then comes up without a tap. Showing it leaves a mark in PlayerPrefs,
 * which is how a level once offered is passed over later, even after Restart. The tests mostly
 * call the panel's handlers directly and move game time forward between the checks.
 */
#include "engine/platform/Application.h"
#include "game/core/Static.h"
#include "game/ui/LosePanelScript.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class SpecialLevels : public EconomyScreensFixture {
 protected:
  /// Twelve levels, index 2 special with a bonus of 2500; the save has reached it.
  void LoadAtOffer() {
    // Kept in a member so that Restart can load the same catalogue again.
    catalogue_ = EconomyCatalogue(12, {2});
    catalogue_.levels.levels[2].moneyBonus = 2500;
    Saved(2, 0);
    LoadEconomy(catalogue_);
  }
  static engine::ui::Button* Decline() { return Special()->_btnNoThanks.Get(); }
  static std::string LevelReward() { return Text(Home()->_txtMaxEarning->_tmp.Get()); }
  /// A new process on the same stored settings.
  void Restart() {
    // Clears what would otherwise survive inside one test process: engine, application state,
    // statics and event handlers. PlayerPrefs is deliberately not cleared here, since the stored
    // settings must outlive the restart.
    engine::Engine::Reset();
    engine::Application::ResetState();
    Static::Reset();
    EventManager::Clear();
    LoadEconomy(catalogue_);
  }
};

TEST_F(SpecialLevels, TheOfferShowsTheBonusAndLetsTheDeclineInOnlyAfterThreeSeconds) {
  LoadAtOffer();
  Seconds(0.5f);
  ASSERT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelAllGame));
  // The key ends in the level index and is already set while the offer is on screen, before the
  // player has chosen anything.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowSpecialPopUp_2", 0), 1);
  EXPECT_EQ(Text(Special()->_tmpBonus.Get()), "+2.5K$");
  EXPECT_GT(Special()->_boder->fillAmount(), 0.5f);

  EXPECT_FALSE(Decline()->IsTappable());
  // The checks fall at 0.5 + 2.4 = 2.9 s, then 3.5 s and 5.5 s after loading, on either side of
  // the 3 s delay and past the 5 s of the ring.
  Seconds(2.4f);
  EXPECT_FALSE(Decline()->IsTappable()) << "still nothing to tap just before 3 s";
  Seconds(0.6f);
  EXPECT_TRUE(Decline()->IsTappable());
  Seconds(2.f);
  EXPECT_LT(Special()->_boder->fillAmount(), 0.01f) << "the ring ran down in 5 s";
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel)) << "and nothing happened";
}

TEST_F(SpecialLevels, ADeclinedLevelIsSkippedForGoodAndTheRewardShownIsTheNextLevels) {
  LoadAtOffer();
  Seconds(4.f);
  ASSERT_EQ(LevelReward(), "2.7K");  // 200 + 2500, still the special level's behind the offer
  Special()->ClickNoThanks();
  Special()->ClickNoThanks();  // a second tap while it leaves skips nothing more
  Seconds(0.5f);
  // Two calls, yet progress moves by a single level, from 2 to 3.
  EXPECT_EQ(Flow()->LEVEL(), 3);
  EXPECT_EQ(Flow()->Level_Playing(), 3);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelAllGame));
  EXPECT_EQ(LevelReward(), "200");
  EXPECT_FALSE(Data().productData[2]._isUnlocked);

  // Never offered again, also in a new process that reaches it again.
  Flow()->SetLEVEL(2);
  Restart();
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  // Progress was put back to 2, but the stored mark makes the load move both values on to 3
  // without an offer.
  EXPECT_EQ(Flow()->Level_Playing(), 3);
  EXPECT_EQ(Flow()->LEVEL(), 3);
  EXPECT_EQ(LevelReward(), "200");
}

TEST_F(SpecialLevels, UnlockedByVideoItStaysTheLevelAndItsWinPaysTheBonus) {
  LoadAtOffer();
  auto* ads = VideoReady();
  Seconds(0.5f);
  Special()->ClickWatchAds();
  EXPECT_EQ(ads->_paramNameReward, "Unlock Special Level");
  Seconds(1.f);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel)) << "nothing until the video pays out";
  // Plays the part of the ad service reporting a watched video; the unlock hangs on this event and
  // not on the click.
  ads->OnRewardedVideoReceivedRewardEvent();
  Seconds(1.2f);
  EXPECT_TRUE(Data().productData[2]._isUnlocked);
  EXPECT_EQ(Data().missionData.unlockSpecialLevel, 1);
  EXPECT_NE(SavedText().find("\"unlockSpecialLevel\":1"), std::string::npos);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_EQ(Flow()->LEVEL(), 2);

  // Lost, then played again: the same level, no offer.
  Flow()->StartGame();
  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  Frames(2);
  UIManager::I()->GetPanel<LosePanelScript>(TypePanelUI::PanelGameOver)->ClickNoThanks();
  Seconds(1.f);
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));

  Win({TypeCombo::Good});
  // One Good combo earns 100, and the special level adds its bonus of 2500. The balance equals
  // this win alone, so the lost round before it paid nothing.
  EXPECT_EQ(Flow()->Money_In_Game(), 100 + 2500);
  EXPECT_EQ(Flow()->MONEY(), 2600);
}

}  // namespace
}  // namespace economytest
