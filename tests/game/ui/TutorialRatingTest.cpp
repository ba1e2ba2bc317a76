/*
 * Checks the tutorial that lifts the upgrade cards above a dimmed home screen, and the rating
 * prompt from its stars to the store link. The panels are opened directly through UIManager,
 * except in the last test, where winning a level brings the prompt up. Layering is checked by
 * asking the event system which object a touch would reach, not just by reading flags. The rated
 * mark is a stored preference, so the tests look at whether it was written as well as at its
 * value.
 */
#include "engine/platform/Application.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/game/ui/WinLoseFixture.h"

namespace gametest {
namespace {

class TutorialRating : public PanelsFixture {
 protected:
  // Restarts the scene and waits for the new one; a failed ASSERT ends this helper but not the
  // calling test. Panels must be looked up again afterwards.
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    Frames(90);
    ASSERT_NE(Flow(), nullptr);
  }
  static PanelTutorial* Tutorial() { return Panel<PanelTutorial>(TypePanelUI::PanelTutorial); }
  static PanelRating* Rating() { return Panel<PanelRating>(TypePanelUI::PanelRating); }
  // Turns the fill objects into a list of on and off in star order, so a whole row can be compared
  // at once.
  static std::vector<bool> Stars() {
    std::vector<bool> on;
    for (auto& s : Rating()->_starFills) on.push_back(s->activeSelf());
    return on;
  }
};

TEST_F(TutorialRating, TheTutorialLiftsTheCardsAndPointsAtThem) {
  LoadPanels(MakeCatalogue(3));
  auto* tut = Tutorial();
  auto* cards = tut->_canvasUpgradeContains.Get();
  // An ASSERT, because the following lines use the pointer.
  ASSERT_NE(cards, nullptr);
  // Something to touch on the cards.
  cards->gameObject()->AddComponent<engine::ui::Image>();
  EXPECT_FALSE(tut->IsShow());
  EXPECT_FALSE(cards->overrideSorting());

  UIManager::I()->Show(TypePanelUI::PanelTutorial, nullptr, 0.f);
  Frames(30);
  EXPECT_TRUE(tut->IsShow());
  // The tutorial also holds back main-menu ads while it is open, through a flag shared outside the
  // panel.
  EXPECT_FALSE(Static::IsCanWatchAdsInMainMenu);
  // Its own sorting is what puts the cards above the dimming without moving them to another
  // parent.
  EXPECT_TRUE(cards->overrideSorting());
  EXPECT_TRUE(tut->_tutUpgradeContains->activeSelf());
  for (auto& sp : tut->_tutUpgradeSp) EXPECT_TRUE(sp->activeSelf());

  // The cards take touches through the dimming, which covers the rest of the home screen; the
  // pointers stand over the cards, wherever the home screen put them.
  engine::Vector2 centre = cards->rectTransform()->ScreenCenter();
  EXPECT_EQ(engine::ui::UIEventSystem::RaycastTop(centre), cards->gameObject());
  // Same x as the cards but at y 40, well away from them, so the dimming must take the touch.
  EXPECT_EQ(engine::ui::UIEventSystem::RaycastTop({centre.x, 40.f})->name(), "Dim");
  engine::Vector2 anchor = tut->_pointerAnchor->ScreenCenter();
  EXPECT_NEAR(anchor.x, centre.x, 1.f);
  EXPECT_NEAR(anchor.y, centre.y, 1.f);

  UIManager::I()->Hide(TypePanelUI::PanelTutorial, nullptr);
  // Checked with no frame in between: Hide has to give back the sorting and the pointers at once,
  // while the panel object itself may take up to half a second to go off.
  EXPECT_FALSE(tut->IsShow());
  EXPECT_FALSE(cards->overrideSorting());
  for (auto& sp : tut->_tutUpgradeSp) EXPECT_FALSE(sp->activeSelf());
  EXPECT_TRUE(tut->_tutUpgradeContains->activeSelf()) << "the group is left as it was";
  Seconds(0.5f);
  EXPECT_FALSE(On(tut));
}

TEST_F(TutorialRating, StarsLightUpToTheOneTappedAndLeadToRate) {
  LoadPanels(MakeCatalogue(3));
  UIManager::I()->Show(TypePanelUI::PanelRating, nullptr, 0.f);
  Seconds(0.5f);
  auto* r = Rating();
  EXPECT_EQ(Stars(), std::vector<bool>(5, false));
  EXPECT_TRUE(r->_btnNotNow->activeSelf());
  EXPECT_FALSE(r->_btnRate->activeSelf());
  EXPECT_FALSE(r->_btnLater->activeSelf());

  // Indexes count from 0, so tapping star 2 lights the first three. The first choice also replaces
  // the not-now button with rate and later.
  ASSERT_TRUE(Tap("PanelRating.ClickStar", 2));
  EXPECT_EQ(Stars(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(r->_btnNotNow->activeSelf());
  EXPECT_TRUE(r->_btnRate->activeSelf());
  EXPECT_TRUE(r->_btnLater->activeSelf());
  // A lower choice must also put stars out: from three lit to the first alone.
  r->ClickStar(0);
  EXPECT_EQ(Stars(), (std::vector<bool>{true, false, false, false, false}));

  // Opening again starts over.
  UIManager::I()->Show(TypePanelUI::PanelRating, nullptr, 0.f);
  EXPECT_EQ(Stars(), std::vector<bool>(5, false));
  EXPECT_TRUE(r->_btnNotNow->activeSelf());
}

TEST_F(TutorialRating, ClosingKeepsThePromptDueAndRatingEndsItForGood) {
  LoadPanels(MakeCatalogue(3));
  for (const char* close : {"PanelRating.ClickClose", "PanelRating.ClickRate"}) {
    SCOPED_TRACE(close);
    UIManager::I()->Show(TypePanelUI::PanelRating, nullptr, 0.f);
    Seconds(0.5f);
    // The rate button stays off until a star is chosen, so without this the tap would find nothing
    // to press.
    if (std::string(close) == "PanelRating.ClickRate") Rating()->ClickStar(4);
    ASSERT_TRUE(Tap(close));
    Seconds(0.5f);
    EXPECT_FALSE(On(Rating()));
  }
  // Read after both rounds, so it shows that rating writes the mark; that closing alone does not
  // is left to the next test.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PanelRating::kKeyRated, 0), 1);
  // Guards the back() below, which is undefined on an empty list.
  ASSERT_FALSE(engine::Application::openedURLs().empty());
  EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=" + engine::Application::identifier());
}

TEST_F(TutorialRating, TheNotNowButtonLeavesTheSettingUnwritten) {
  LoadPanels(MakeCatalogue(3));
  UIManager::I()->Show(TypePanelUI::PanelRating, nullptr, 0.f);
  Seconds(0.5f);
  ASSERT_TRUE(Tap("PanelRating.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(On(Rating()));
  // HasKey tells a key never written from a stored 0, which GetInt with a default of 0 would not.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PanelRating::kKeyRated));
}

TEST_F(TutorialRating, ThePromptOpensOverTheWinScreenItFollows) {
  LoadPanels(MakeCatalogue(12));
  // The level is set before the reload, so the restarted scene begins with index 5.
  Flow()->SetLEVEL(5);
  Reload();
  Win({TypeCombo::Good});  // index 5 won, next 6
  Seconds(0.5f);
  ASSERT_TRUE(On(Rating()));
  ASSERT_TRUE(On(WinPanel()));
  EXPECT_GT(Rating()->transform()->GetSiblingIndex(), WinPanel()->transform()->GetSiblingIndex());
  // The prompt takes the touches, not the win screen under it.
  std::string error;
  // FindTapPoint gives a point for the continue button even though the prompt covers it, so the
  // raycast at that point is what decides who gets the touch.
  auto at = engine::ui::FindTapPoint("WinPanelScript.ClickContinue", 0, &error);
  ASSERT_TRUE(at) << error;
  auto* top = engine::ui::UIEventSystem::RaycastTop(*at);
  ASSERT_NE(top, nullptr);
  // The hit may be any object inside the prompt, so its ancestry is tested and not one fixed
  // object.
  EXPECT_TRUE(top->transform()->IsChildOf(Rating()->transform())) << top->name();
}

}  // namespace
}  // namespace gametest
