/*
 * Loads the home screen and its overlay with a small made-up catalogue and checks what a player
 * sees: money and earning texts, badges, layout, and which panels are on. Each test loads the
 * screens, changes money, level or data, lets frames or seconds pass where something is animated,
 * then reads labels, rectangles and active flags. Tests that set the level or unlock a product
 * directly reload the screens before they look, so that the screen is set up from the new data.
 */
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UtilGame.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace screenstest;

namespace {

class HomeScreen : public ScreensFixture {};

TEST_F(HomeScreen, TwoMoneyChangesWithinHalfASecondEndAtTheFinalMoney) {
  LoadScreens(MakeCatalogue(12));
  auto* money = Overlay()->_tmpMoney.Get();
  EXPECT_EQ(money->text(), "0");
  // The label counts up instead of jumping: 0.2 s later it shows neither the old nor the new
  // amount.
  Flow()->SetMONEY(1000);
  Seconds(0.2f);
  std::string during = money->text();
  EXPECT_NE(during, "0");
  EXPECT_NE(during, "1K");
  // This change arrives while the first count still runs. At 0.2 s after it the label is still on
  // its way, and at 0.6 s it must rest on 1500, not on the 1000 of the first count.
  Flow()->SetMONEY(1500);
  Seconds(0.2f);
  EXPECT_NE(money->text(), "1.5K");
  Seconds(0.4f);
  EXPECT_EQ(money->text(), "1.5K");
}

// The widest amounts the money format gives, and the longest level number, stay inside their
// boxes and clear of their coins.
TEST_F(HomeScreen, TheWidestAmountsFitBesideTheirCoins) {
  LoadScreens(MakeCatalogue(12));
  // Where a label's text is drawn on screen: its own height, its preferred width about its centre.
  auto drawn = [](engine::ui::Label* l) {
    auto r = l->rectTransform()->ScreenRect();
    // preferredWidth is in the label's own units, so it is scaled by the ratio of screen width to
    // own width. A label 200 wide drawn over 100 px with a preferred width of 120 gives w = 60,
    // and centred text then starts (100 - 60) / 2 = 20 px inside the box.
    float w = l->preferredWidth() * r.width / l->rectTransform()->rect().width;
    float x = l->alignment() == engine::ui::TextAlignment::Left ? r.x : r.x + (r.width - w) * 0.5f;
    return engine::ui::Rect{x, r.y, w, r.height};
  };
  // A coin's box with a few pixels of room around it.
  auto coinOf = [](engine::Transform* t) {
    auto r = static_cast<engine::ui::RectTransform*>(t)->ScreenRect();
    // The room is added at the sides alone, 4 px left and 4 px right, hence 8 on the width. The
    // height stays as drawn.
    return engine::ui::Rect{r.x - 4.f, r.y, r.width + 8.f, r.height};
  };
  // A null coin skips the general overlap check. The maximum earning has a coin too, but that one
  // is reached through its icon and checked in its own branch.
  struct Case {
    engine::ui::Label* label;
    std::string text;
    engine::Transform* coin;
  };
  auto* overlay = Overlay();
  auto* home = Home();
  auto* moneyCoin = overlay->_tmpMoney->transform()->parent()->Find("Coin");
  ASSERT_NE(moneyCoin, nullptr);
  for (const Case& k : {Case{overlay->_tmpMoney.Get(), UtilGame::FormatMoneyUnit(999990000000), moneyCoin},
                        Case{overlay->_tmpMoney.Get(), UtilGame::FormatMoneyUnit(123460), moneyCoin},
                        Case{overlay->_tmpLevel.Get(), "Level 99", nullptr},
                        Case{home->_txtMaxEarning->_tmp.Get(), UtilGame::FormatMoneyUnit(999990), nullptr}}) {
    SCOPED_TRACE(k.text);
    // This text is set through the component that holds both the label and the icon, as both are
    // measured afterwards.
    if (k.label == home->_txtMaxEarning->_tmp.Get())
      home->_txtMaxEarning->SetText(k.text);
    else
      k.label->SetText(k.text);
    // Both widths are in the label's own units here, so no screen scale is needed.
    EXPECT_LE(k.label->preferredWidth(), k.label->rectTransform()->rect().width);
    engine::ui::Rect text = drawn(k.label);
    if (k.coin) {
      EXPECT_FALSE(text.Overlaps(coinOf(k.coin)));
    }
    if (k.label == home->_txtMaxEarning->_tmp.Get()) {
      // The icon is measured after the text is set, so a position that depends on the text would
      // be the current one.
      auto coin = coinOf(home->_txtMaxEarning->_icon.Get());
      EXPECT_FALSE(text.Overlaps(coin));
      auto card = static_cast<engine::ui::RectTransform*>(k.label->transform()->parent())->ScreenRect();
      EXPECT_GE(text.x, card.x);
      EXPECT_LE(coin.xMax(), card.xMax());
      // The "+" gain of an upgrade, from where it rises to where it ends, clear of that coin and
      // on screen.
      auto* gain = home->_tmpEffUpgrade.Get();
      gain->SetText("+9999");
      // The two ends of the rise are tested by placing the effect there directly, without playing
      // the animation. The right limit of 540 is the screen width in pixels.
      for (const engine::Vector3& at : {home->_posStart, home->_posEnd}) {
        home->_effUpgrade->SetAnchoredPosition3D(at);
        engine::ui::Rect g = drawn(gain);
        EXPECT_LE(gain->preferredWidth(), gain->rectTransform()->rect().width);
        EXPECT_FALSE(g.Overlaps(coin));
        EXPECT_FALSE(g.Overlaps(text));
        EXPECT_GE(g.x, 0.f);
        EXPECT_LE(g.xMax(), 540.f);
      }
    }
  }
}

// Start breathes up to 1.05 of its size between the tools and items buttons: a clear gap (10 px at
// 540 wide) stays.
TEST_F(HomeScreen, StartKeepsClearOfTheSideButtonsWhileItBreathes) {
  LoadScreens(MakeCatalogue(12));
  auto rectOf = [](const std::string& name) {
    auto* found = static_cast<engine::ui::RectTransform*>(Home()->transform()->Find("Bottom/" + name));
    // A missing button gives an empty rectangle, which the width checks turn into a failure.
    // Without them an absent button would pass as one that does not overlap.
    return found ? found->ScreenRect() : engine::ui::Rect{};
  };
  auto start = rectOf("BtnStart");
  ASSERT_GT(start.width, 0.f);
  const float grown = start.width * 0.05f;
  // The growth is split between both sides and 10 px of gap are added to each. A button 200 wide
  // grows by 10, so the box starts 5 + 10 = 15 px further left and is 200 + 10 + 20 = 230 wide.
  engine::ui::Rect peak{start.x - grown * 0.5f - 10.f, start.y, start.width + grown + 20.f, start.height};
  for (const char* side : {"BtnTools", "BtnProduct"}) {
    auto r = rectOf(side);
    ASSERT_GT(r.width, 0.f) << side;
    EXPECT_FALSE(peak.Overlaps(r)) << side;
  }
}

TEST_F(HomeScreen, ANewPlayerSeesNoUpgradesALoweredStartAndNoTutorial) {
  engine::LogCapture log;
  // The tutorial panel is registered here so that finding it off says something about the start of
  // the game, and not just that no such panel exists.
  LoadScreens(MakeCatalogue(12), [](UIManager& ui) { AddPlainPanel(ui, TypePanelUI::PanelTutorial); });
  auto* home = Home();
  EXPECT_FALSE(home->_upgradeContain->activeSelf());
  auto* start = static_cast<engine::ui::RectTransform*>(home->_btnStart.Get());
  EXPECT_FLOAT_EQ(start->anchoredPosition().y, 190.f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelTutorial));
  // The first-play mark must stay unset, otherwise the tutorial could not open later at level
  // index one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_PLAY_1", 0), 0);
}

TEST_F(HomeScreen, TheTutorialOpensOnlyOnTheFirstStartAtLevelIndexOne) {
  LoadScreens(MakeCatalogue(12), [](UIManager& ui) { AddPlainPanel(ui, TypePanelUI::PanelTutorial); });
  // Level numbers are indexes from zero, so 1 is the second level. The reload lets the home screen
  // start with it.
  Flow()->SetLEVEL(1);
  ReloadCovered();
  EXPECT_EQ(Flow()->Level_Playing(), 1);
  EXPECT_TRUE(Home()->_upgradeContain->activeSelf());
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelTutorial));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_PLAY_1", 0), 1);
  // The mark stored by the first opening is still there after this second reload, and it keeps the
  // tutorial closed.
  ReloadCovered();
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelTutorial));
}

// On a standard level and on a special one, whose bonus is part of the maximum earning shown.
TEST_F(HomeScreen, AnUpgradeShowsTheGainAndCountsTheMaximumEarningUp) {
  for (int bonus : {0, 100}) {
    SCOPED_TRACE(bonus);
    Catalogue c = bonus ? MakeCatalogue(12, {0}) : MakeCatalogue(12);
    c.levels.levels[0].moneyBonus = bonus;
    // This gives capacity level 1 a factor of 1.25, which turns the base earning of 200 into 250.
    c.economy.screwQualityConfig.push_back({"Level 1", 1, 1.25f, 0});
    LoadScreens(c);
    if (bonus) {
      // With product 0 unlocked before the reload, the special level itself is the one being
      // played, which the assertion confirms before any amount is compared.
      Data().productData[0]._isUnlocked = true;
      ReloadCovered();
      ASSERT_TRUE(Flow()->LevelDTO().isSpecialLevel);
    }
    auto* home = Home();
    auto* earning = home->_txtMaxEarning->_tmp.Get();
    // The bonus is added after the factor: 200 * 1.25 + 100 = 350, not 300 * 1.25 = 375. That is
    // why the gain reads +50 in both rounds.
    const std::string before = std::to_string(200 + bonus), after = std::to_string(250 + bonus);
    EXPECT_EQ(earning->text(), before);
    EXPECT_EQ(home->MaxEarningOld(), 200 + bonus);

    // The new level must be in place before the event goes out, as the screen then compares the
    // new maximum with the one it showed before.
    Flow()->SetCapacityLevel(1);
    EventManager::UpgradeItem();
    EXPECT_EQ(home->_tmpEffUpgrade->text(), "+50");
    EXPECT_TRUE(home->_effUpgrade->gameObject()->activeSelf());
    EXPECT_EQ(Data().missionData.upgradeFeatures, 1);
    // At 0.1 s the earning is between its two values, at 0.4 s it has arrived, and at 0.9 s the
    // gain text is gone, left at half alpha.
    Seconds(0.1f);
    EXPECT_NE(earning->text(), before);
    EXPECT_NE(earning->text(), after);
    Seconds(0.3f);
    EXPECT_EQ(earning->text(), after);
    Seconds(0.5f);
    EXPECT_FALSE(home->_effUpgrade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(home->_tmpEffUpgrade->color().a, 0.5f);

    // No change: no gain text, but the mission still counts.
    EventManager::UpgradeItem();
    EXPECT_FALSE(home->_effUpgrade->gameObject()->activeSelf());
    EXPECT_EQ(Data().missionData.upgradeFeatures, 2);
    // The next round loads its own screens, so the engine and the fixture's data are started anew.
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(HomeScreen, BadgesLightWhenSomethingIsAffordable) {
  Catalogue c = MakeCatalogue(24);
  ToolDTO a;
  a._id = 2;
  a._cost = 300;
  ToolDTO b = a;
  b._id = 3;
  ToolDTO mission = a;
  mission._id = 4;
  mission._cost = 10;
  // This tool costs just 10 but is earned by completing levels. If it counted as something to buy,
  // the badge would already light at 299.
  mission.isCompleteLevel = true;
  mission.valueCompleteLevel = 5;
  c.tools.tools.push_back(a);
  c.tools.tools.push_back(b);
  c.tools.tools.push_back(mission);
  c.tools.tools[1]._cost = 5000;  // the rare tool of the fixture, locked
  LoadScreens(c);
  auto* home = Home();
  struct Case {
    int64_t money;
    bool tools, products;
  };
  // Cheapest locked non-mission tool costs 300; the locked chapter 1000.
  const Case cases[] = {{0, false, false}, {299, false, false}, {300, true, false}, {1000, true, true}};
  for (const auto& k : cases) {
    // Changing the money refreshes the badges by itself, so no explicit check is called inside the
    // loop.
    Flow()->SetMONEY(k.money);
    EXPECT_EQ(home->_noticeForBtnTool->activeSelf(), k.tools) << k.money;
    EXPECT_EQ(home->_noticeForBtnProduct->activeSelf(), k.products) << k.money;
  }
  // Writing the chapter flags directly tells the screen nothing, so the check is run by hand. The
  // money is still 1000 from the last case, enough for a chapter if one were left.
  for (size_t i = 0; i < Data().chapterDatas.size(); ++i) Data().chapterDatas[i] = true;
  home->CheckMoneyForNotice();
  EXPECT_FALSE(home->_noticeForBtnProduct->activeSelf()) << "every chapter unlocked";
}

TEST_F(HomeScreen, StartHandsOverToTheHudAndTheOverlaySwitchesToPlay) {
  LoadScreens(MakeCatalogue(12));
  auto* overlay = Overlay();
  EXPECT_EQ(overlay->_tmpLevel->text(), "Level 1");
  EXPECT_FALSE(overlay->_uiScrewSliderGroup->gameObject()->activeSelf());
  EXPECT_EQ(overlay->_uiScrewSliderGroup->Count(), 5);
  Home()->ClickStartGame();
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelInGame));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart)) << "on while its exit plays";
  // The overlay changes over at once, without waiting for the home screen's exit to finish.
  EXPECT_FALSE(overlay->_btnSettings->activeSelf());
  EXPECT_TRUE(overlay->_uiScrewSliderGroup->gameObject()->activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);
}

TEST_F(HomeScreen, NotEnoughMoneyShakesTheMoneyAndSettlesBack) {
  LoadScreens(MakeCatalogue(12));
  auto* group = Overlay()->_containTextMoney.Get();
  // The resting place is read before the first shake. If the second call took the displaced
  // position as its own rest, the group would settle there and the final comparison would fail.
  engine::Vector3 rest = group->localPosition();
  Overlay()->NotEnoughMoney();
  Frames(3);
  Overlay()->NotEnoughMoney();  // again mid-shake
  Frames(1);
  EXPECT_NE(group->localPosition(), rest);
  Seconds(0.5f);
  EXPECT_NEAR(group->localPosition().x, rest.x, 1e-3f);
  EXPECT_NEAR(group->localPosition().y, rest.y, 1e-3f);
}

TEST_F(HomeScreen, TitleHidesWhileACollectionIsOpen) {
  LoadScreens(MakeCatalogue(12));
  auto* overlay = Overlay();
  // The overlay method is called directly, so no tools panel needs to be registered for this test.
  overlay->ShowTittlePanel(TypePanelUI::PanelTools);
  EXPECT_FALSE(overlay->_btnSettings->activeSelf());
  EXPECT_FALSE(overlay->_levelUIContain->activeSelf());
  overlay->HideTittlePanel();
  EXPECT_TRUE(overlay->_btnSettings->activeSelf());
  EXPECT_TRUE(overlay->_levelUIContain->activeSelf());
}

}  // namespace

namespace {

TEST_F(HomeScreen, DecliningTheSpecialLevelOfferGoesOnToTheNextLevel) {
  // Level index 0 is made a special one whose product is still locked, so the offer comes up in
  // place of the start panel.
  LoadScreens(MakeCatalogue(12, {0}));
  Seconds(0.5f);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelStart));
  auto* offer = UIManager::I()->GetPanel<PanelBase>(TypePanelUI::PanelSpecialLevel);
  engine::ui::Button* decline = nullptr;
  // The panel is fetched as a plain PanelBase, so its decline button is found by the name of the
  // handler bound to it.
  for (auto* b : offer->gameObject()->GetComponentsInChildren<engine::ui::Button>())
    if (b->HasBinding("PanelSpecialLevel.ClickNoThanks")) decline = b;
  ASSERT_NE(decline, nullptr);
  decline->onClick.Invoke();
  Seconds(0.5f);
  // Index 1 is the second level, which the overlay shows counted from one as "Level 2".
  EXPECT_EQ(Flow()->LEVEL(), 1);
  EXPECT_EQ(Flow()->Level_Playing(), 1);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelAllGame));
  EXPECT_EQ(Overlay()->_tmpLevel->text(), "Level 2");
}

}  // namespace
