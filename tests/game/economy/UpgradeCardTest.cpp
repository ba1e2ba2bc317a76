/*
 * Checks how upgrade values are printed, then plays the home screen's three upgrade cards from a
 * written save. The cards draw on shared state: the levels and money held by the flow, and a
 * static flag that says whether a free video may be offered. A card looks at both when it
 * re-checks itself, so a test that writes the flag directly has to change the money afterwards.
 * The save must be written before LoadEconomy, and a value settles only after a short count, hence
 * the 0.3 s waits.
 */
#include <cctype>

#include "game/core/Static.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class UpgradeCards : public EconomyScreensFixture {
 protected:
  static std::string Value(UpgradeCard* card) { return Text(card->_tmpDes.Get()); }
  static std::string Price(UpgradeCard* card) { return Text(card->_tmpCost->_tmp.Get()); }
  // Three signs have to agree: the video object is on, the price info is off and the card no
  // longer counts itself as showing its price. A false result alone does not prove that a price is
  // shown.
  static bool InVideoMode(UpgradeCard* card) {
    return card->_objWatchAds->activeSelf() && !card->_objInfoUpgrade->activeSelf() && !card->_isShowDesUpgrade;
  }
  static bool Usable(UpgradeCard* card) { return card->_btnUpgrade->interactable(); }
};

TEST(UpgradeCardText, PrintsOneDecimalOnTheWayAndAWholeNumberAtTheEnd) {
  struct Case {
    std::string got, want;
  };
  // 110.25, 110.5 and 111.5 are exact in binary, so they are true ties and go to the even
  // neighbour. A small hourly value is first rounded to one decimal and then cut: 12.94 becomes
  // 12.9 and prints 12, while 12.96 becomes 13.0 and prints 13.
  for (const Case& k : {
           Case{UpgradeCard::PercentText(110.44), "110.4%"},
           Case{UpgradeCard::PercentText(110.0), "110%"},
           Case{UpgradeCard::PercentText(110.25), "110.2%"},  // halves to even
           Case{UpgradeCard::WholePercentText(110.5), "110%"},
           Case{UpgradeCard::WholePercentText(111.5), "112%"},
           Case{UpgradeCard::WholePercentText(1.1f * 100.f), "110%"},
           Case{UpgradeCard::PerHourText(12.96f), "+13$/h"},  // 13.0, then truncated
           Case{UpgradeCard::PerHourText(12.94f), "+12$/h"},
           Case{UpgradeCard::PerHourText(1500.f), "+1.5K$/h"},
           Case{UpgradeCard::PerHourText(999.99e9f), "+999.99B$/h"},
       }) {
    EXPECT_EQ(k.got, k.want);
  }
}

TEST_F(UpgradeCards, ANewGameShowsRowZeroAndRowOnesPrice) {
  Saved(1, 1000);
  LoadEconomy(EconomyCatalogue());
  Frames(1);
  auto* capacity = Card<CapacityUpgradeUI>();
  auto* quality = Card<QualityUpgradeUI>();
  auto* marketing = Card<MarketingUpgradeUI>();
  ASSERT_TRUE(capacity && quality && marketing);
  // Row −1 reads row 0: the animation starts and ends on row 0.
  EXPECT_EQ(Value(capacity), "100%");
  EXPECT_EQ(Value(quality), "0%");
  EXPECT_EQ(Value(marketing), "+100$/h");
  Seconds(0.3f);
  EXPECT_EQ(Value(capacity), "100%");
  EXPECT_EQ(Price(capacity), "100");
  EXPECT_EQ(Price(quality), "150");
  EXPECT_EQ(Price(marketing), "200");
  for (UpgradeCard* card : std::initializer_list<UpgradeCard*>{capacity, quality, marketing}) {
    EXPECT_TRUE(card->_isShowDesUpgrade);
    EXPECT_TRUE(Usable(card));
    EXPECT_TRUE(card->_objUpgrade->activeSelf());
    EXPECT_FALSE(card->_objMaxLevel->activeSelf());
  }
}

TEST_F(UpgradeCards, BuyingWithExactlyThePriceLeavesNothingAndAnimatesTheNewValue) {
  Saved(1, 100);
  LoadEconomy(EconomyCatalogue());
  Seconds(0.3f);
  auto* capacity = Card<CapacityUpgradeUI>();
  int upgrades = 0;
  // The listener writes to a local variable through a reference, so it is removed before the test
  // ends; left subscribed, a later upgrade would write to a dead variable.
  auto h = EventManager::_onUpgradeItem.Subscribe([&] { ++upgrades; });
  ASSERT_TRUE(Usable(capacity));
  capacity->ClickUpgrade();
  EventManager::_onUpgradeItem.Unsubscribe(h);
  EXPECT_EQ(Flow()->CapacityLevel(), 1);
  EXPECT_EQ(Flow()->MONEY(), 0);
  EXPECT_EQ(upgrades, 1);
  EXPECT_NE(SavedText().find("\"capacity_multiplier_level\":1"), std::string::npos);
  EXPECT_NE(SavedText().find("\"money\":0"), std::string::npos);
  EXPECT_EQ(capacity->_costUpgrade, 140);

  // Six frames fall inside the count from 100 to 110. Both ends print without a decimal, in four
  // characters, so a text such as 104.3% can only come from the way between them.
  Frames(6);
  std::string mid = Value(capacity);
  // "10D.D%" mid-count (std::regex trips GCC 12's maybe-uninitialized under the sanitizers).
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // The size is tested first and && stops there, so a shorter text is never indexed past its end.
  EXPECT_TRUE(mid.size() == 6 && mid.compare(0, 2, "10") == 0 && digit(mid[2]) && mid[3] == '.' && digit(mid[4]) &&
              mid[5] == '%')
      << mid;
  Seconds(0.3f);
  EXPECT_EQ(Value(capacity), "110%");

  // Every card re-checked against its price: the others offer their free video now.
  EXPECT_TRUE(InVideoMode(Card<QualityUpgradeUI>()));
  EXPECT_TRUE(InVideoMode(Card<MarketingUpgradeUI>()));
  EXPECT_TRUE(InVideoMode(capacity));
}

TEST_F(UpgradeCards, OneFreeUpgradeTurnsEveryCardToItsPriceUntilTheNextLevel) {
  Saved(1, 0);
  LoadEconomy(EconomyCatalogue());
  Frames(2);
  auto* capacity = Card<CapacityUpgradeUI>();
  auto* quality = Card<QualityUpgradeUI>();
  auto* marketing = Card<MarketingUpgradeUI>();
  ASSERT_TRUE(InVideoMode(capacity) && InVideoMode(quality) && InVideoMode(marketing));
  auto* ads = VideoReady();

  // Closed early: nothing changes.
  capacity->ClickUpgrade();
  EXPECT_EQ(ads->_paramNameReward, "Screw Quality");
  EXPECT_EQ(ads->_eventNameReward, "ad_rewardupgrade");
  EXPECT_EQ(Flow()->CapacityLevel(), 0);
  EXPECT_TRUE(Static::IsCanWatchAdsInMainMenu);

  marketing->ClickUpgrade();
  EXPECT_EQ(ads->_paramNameReward, "Offline Earnings");
  // The level goes up here, in the reward event, and not at the click. The same step clears the
  // shared flag and makes the other cards re-check, so they lose their offer too.
  ads->OnRewardedVideoReceivedRewardEvent();
  EXPECT_EQ(Flow()->MarketingLevel(), 1);
  EXPECT_EQ(Flow()->MONEY(), 0);
  EXPECT_FALSE(Static::IsCanWatchAdsInMainMenu);
  for (UpgradeCard* card : std::initializer_list<UpgradeCard*>{capacity, quality, marketing}) {
    EXPECT_FALSE(InVideoMode(card));
    EXPECT_FALSE(Usable(card));
  }
  EXPECT_EQ(Price(marketing), "280");
  Seconds(0.3f);
  EXPECT_EQ(Value(marketing), "+110$/h");

  // Money that reaches a price makes that card usable; the free offer stays gone.
  Flow()->SetMONEY(150);
  EXPECT_TRUE(Usable(quality));
  EXPECT_TRUE(Usable(capacity));
  EXPECT_FALSE(Usable(marketing));
  EXPECT_FALSE(InVideoMode(marketing));

  // The next visit to the home screen offers one again.
  Flow()->SetMONEY(0);
  ReloadCovered();
  EXPECT_TRUE(InVideoMode(Card<CapacityUpgradeUI>()));
}

TEST_F(UpgradeCards, WithoutMoneyOrVideoTheButtonOnlyShakesTheMoney) {
  Saved(1, 50);
  LoadEconomy(EconomyCatalogue());
  Frames(2);
  Static::IsCanWatchAdsInMainMenu = false;
  Flow()->SetMONEY(60);  // any money change re-checks
  auto* capacity = Card<CapacityUpgradeUI>();
  ASSERT_FALSE(Usable(capacity));
  EXPECT_EQ(Price(capacity), "100");
  auto* money = Overlay()->_containTextMoney.Get();
  // Taken before the click, since the shake moves the label away from this position.
  engine::Vector3 rest = money->localPosition();
  capacity->ClickUpgrade();
  Frames(3);
  EXPECT_NE(money->localPosition(), rest) << "shaking";
  EXPECT_EQ(Flow()->CapacityLevel(), 0);
  EXPECT_EQ(Flow()->MONEY(), 60);
}

TEST_F(UpgradeCards, TheTutorialClearsTheVideoOfferAndAPurchaseClosesIt) {
  // 100 pays for capacity, so the tutorial can be finished, while quality's 150 stays out of
  // reach.
  Saved(1, 100, false);
  LoadEconomy(EconomyCatalogue());
  Frames(2);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelTutorial));
  EXPECT_FALSE(Static::IsCanWatchAdsInMainMenu);
  auto* quality = Card<QualityUpgradeUI>();
  // The tutorial told no card: one that re-checks (any money change) offers no video.
  Flow()->SetMONEY(100);
  EXPECT_FALSE(InVideoMode(quality));
  EXPECT_FALSE(Usable(quality));

  Card<CapacityUpgradeUI>()->ClickUpgrade();
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelTutorial));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_PLAY_1", 0), 1);
}

// The tutorial closes only on a purchase; with nothing the money pays for it would leave the
// player behind its dimming, so it waits.
TEST_F(UpgradeCards, TheTutorialWaitsWhileNothingCanBeBought) {
  // One short of the cheapest price. The same save with 100 opens the tutorial in the test above,
  // so the two mark the limit from both sides.
  Saved(1, 99, false);
  LoadEconomy(EconomyCatalogue());
  Frames(2);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelTutorial));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_PLAY_1", 0), 0);
  EXPECT_TRUE(Static::IsCanWatchAdsInMainMenu);
}

TEST_F(UpgradeCards, LevelsPastTheTableKeepWorking) {
  Saved(1, 0);
  auto c = EconomyCatalogue();
  LoadEconomy(c);
  Flow()->SetQualityLevel(20);
  auto* quality = Card<QualityUpgradeUI>();
  quality->LoadUI();
  Seconds(0.3f);
  // 0.1 + 18 steps of 0.1 at level 20, shown × 100.
  EXPECT_EQ(Value(quality), UpgradeCard::WholePercentText(GameConfig::I()->GetMoneyBonusConfig(20).value * 100.f));
  // The value comes from the row of the level held, the price from the row after it.
  EXPECT_EQ(quality->_costUpgrade, GameConfig::I()->GetMoneyBonusConfig(21).cost);
  EXPECT_FALSE(quality->_objMaxLevel->activeSelf());
}

}  // namespace
}  // namespace economytest
