/*
 * Drives the level selection screen and the chapter purchase notice with simulated taps and steps
 * of game time, then checks the visible objects, the live player data and the saved text. A test
 * loads a catalogue first, since the panels and data it touches come from that load. Reach then
 * rewrites the progress and reloads the lobby, and Open taps through to the screen. Tests that
 * loop over two balances reset the engine at the end of a pass, so the next pass loads a new game.
 * Level, chapter and page indices start at zero, while the numbers shown to the player start at
 * one.
 */
#include <limits>

#include "game/core/GameData.h"
#include "game/core/UtilGame.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economytest {
namespace {

class ProductScreen : public EconomyFixture {
 protected:
  /// Three chapters of twelve, priced 1000, 2000, 3000.
  static Catalogue Chapters3(std::set<int> special = {}) {
    auto c = MakeCatalogue(36, std::move(special));
    // The price follows from the index: chapter index 1, the one bought in these tests, costs 1000
    // * (1 + 1) = 2000.
    for (size_t j = 0; j < c.levels.chapters.size(); ++j)
      c.levels.chapters[j].costUnlock = 1000 * static_cast<int>(j + 1);
    return c;
  }
  /// The lobby after reaching `level`, every level below it passed, chapters as given.
  void Reach(int level, std::vector<bool> chapters) {
    // Levels below `level` are marked passed and `level` itself is not. Reach(12) passes indices 0
    // to 11, the whole first chapter; Reach(11) leaves index 11 open. The loop indexes productData
    // directly, so `level` must not exceed its size.
    Data().level = level;
    for (int i = 0; i < level; ++i) Data().productData[static_cast<size_t>(i)]._isPass = true;
    Data().chapterDatas = std::move(chapters);
    // Saved before the reload, so that the stored and the live progress agree whichever of the two
    // the reloaded lobby reads.
    DataManager::I()->SaveData();
    ReloadCovered();
  }
  void Open() {
    // A failed ASSERT returns from this helper alone; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(Tap("StartPanelScript.ClickProduct"));
    Seconds(0.5f);
    ASSERT_TRUE(PanelOn(TypePanelUI::PanelProduct));
  }
  static UIPageProduct* Page(int p) { return Products()->_uiPageProducts[static_cast<size_t>(p)].Get(); }
  // Splits a level index into page and slot, twelve to a page: level 25 is on page 25 / 12 = 2 in
  // slot 25 % 12 = 1. The index must lie within the loaded pages, as neither lookup here checks a
  // range.
  static UIItemProduct* Tile(int level) {
    return Page(level / 12)->uIItemProducts[static_cast<size_t>(level % 12)].Get();
  }
  // The reference points at a child of the object that is switched, so the state is read from its
  // parent. A null reference reads as off.
  static bool BackdropOn(const engine::Ref<engine::GameObject>& popUp) {
    return popUp && popUp->transform()->parent()->gameObject()->activeSelf();
  }
};

TEST_F(ProductScreen, OnePagePerChapterOpenedAtThePlayedLevelsChapter) {
  LoadScreens(Chapters3());
  ASSERT_EQ(Products()->PageCount(), 3);
  // Level 25 belongs to chapter index 2, hence page 2 and the title "Factory 3". With three
  // chapters that is the last page, so there is a way back but none forward.
  Reach(25, {true, true, true});
  ASSERT_EQ(Flow()->Level_Playing(), 25);
  Open();
  EXPECT_EQ(Products()->_currentPage, 2);
  EXPECT_EQ(Products()->horizontalScroll->currentPage(), 2);
  EXPECT_EQ(Text(Products()->_tmpPageNumber.Get()), "Factory 3");
  EXPECT_TRUE(ObjOn(Products()->_previousButton));
  EXPECT_FALSE(ObjOn(Products()->_nextButton));
  EXPECT_TRUE(ObjOn(Tile(25)->_objIsCurentLevel));
  // The neighbouring tile is checked too, to show that the marker belongs to one tile and not to
  // the page.
  EXPECT_FALSE(ObjOn(Tile(24)->_objIsCurentLevel));
  // The last chapter has no next one: no button, and the price looked up is clamped to the last.
  EXPECT_FALSE(On(Page(2)->_btnUnlockChapter.Get()));
  EXPECT_EQ(Text(Page(2)->_tmpCostUnlock.Get()), "3K");
  // The overlay's level display is hidden while the screen is open, and the close below has to
  // bring it back.
  EXPECT_FALSE(ObjOn(Overlay()->_levelUIContain));

  ASSERT_TRUE(Tap("ProductPanel.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelProduct));
  EXPECT_TRUE(ObjOn(Overlay()->_levelUIContain));
}

TEST_F(ProductScreen, AnEmptyCatalogueSlotIsComingSoon) {
  // 30 levels for 3 chapters: the last page's last six tiles have no product yet.
  auto c = Chapters3();
  c.levels.levels.resize(30);
  LoadScreens(c);
  Open();
  // Index 30 is the first slot without a level and 29 the last with one, so the pair pins the
  // boundary on both sides.
  EXPECT_TRUE(ObjOn(Tile(30)->_objComingsoon));
  EXPECT_FALSE(Tile(30)->_myButton->interactable());
  EXPECT_FALSE(ObjOn(Tile(29)->_objComingsoon));
}

TEST_F(ProductScreen, WithTheTwelfthProductNotPassedTheButtonOnlyExplains) {
  LoadScreens(Chapters3());
  // Passes indices 0 to 10. The twelfth level, index 11, is the one being played and still stands
  // in the way of the next chapter.
  Reach(11, {true, false, false});
  // 5000 is well above the price of 2000, so a refusal can come from the unpassed level alone and
  // not from the balance.
  Money(5000);
  Open();
  auto* page = Page(0);
  ASSERT_TRUE(On(page->_btnUnlockChapter.Get()));
  EXPECT_EQ(Text(page->_tmpCostUnlock.Get()), "2K");
  EXPECT_FALSE(ObjOn(page->_handUnlockChapter));
  // Entry 1 of the colour pair is the "off" look and entry 0 the "on" look. It is off here in
  // spite of the money, because the level condition fails.
  EXPECT_EQ(page->_imgButtonUnlockChapter->color(), page->_colorOnOffBtnUnlockChapter[1]);
  ASSERT_TRUE(Tap("UIPageProduct.ClickUnlockChapter"));
  Seconds(0.3f);
  EXPECT_TRUE(BackdropOn(Products()->_bgCannotUnlock));
  EXPECT_FALSE(BackdropOn(Products()->_bgUnlockChapterAds)) << "never the money check";
  EXPECT_EQ(Flow()->MONEY(), 5000);
  EXPECT_FALSE(Data().chapterDatas[1]);
  ASSERT_TRUE(Tap("ProductPanel.ClickClosePopUpCannotUnlock"));
  Seconds(0.3f);
  EXPECT_FALSE(BackdropOn(Products()->_bgCannotUnlock));
}

TEST_F(ProductScreen, TheNextChapterForExactlyItsPriceOrForAVideo) {
  struct Case {
    int64_t money;
    bool video;
  };
  // 2000 is the exact price and must be enough. 1999 is one short and leads to the video offer
  // instead.
  for (Case k : {Case{2000, false}, Case{1999, true}}) {
    SCOPED_TRACE(k.money);
    LoadScreens(Chapters3());
    // The balance is set before Reach, because the reload inside Reach already brings up the
    // screen whose button colour depends on it.
    Money(k.money);
    // Level 12 reached (its chapter locked): the lobby goes back to level 11 and opens the screen.
    Reach(12, {true, false, false});
    ASSERT_TRUE(PanelOn(TypePanelUI::PanelProduct));
    EXPECT_EQ(Flow()->Level_Playing(), 11);
    EXPECT_EQ(Products()->_currentPage, 0);
    auto* page = Page(0);
    // The hand points at the button as soon as the twelfth level is passed, whether or not the
    // money suffices; the colour alone tells the two cases apart.
    EXPECT_TRUE(ObjOn(page->_handUnlockChapter));
    EXPECT_EQ(page->_imgButtonUnlockChapter->color(), page->_colorOnOffBtnUnlockChapter[k.video ? 1 : 0]);

    ASSERT_TRUE(Tap("UIPageProduct.ClickUnlockChapter"));
    Seconds(0.3f);
    if (k.video) {
      EXPECT_TRUE(BackdropOn(Products()->_bgUnlockChapterAds));
      EXPECT_FALSE(Data().chapterDatas[1]);
      // A video has to be available before the tap that asks for it. The reward is delivered
      // separately by GrantVideo, which lets the test look at the data in between.
      AdsUp();
      ASSERT_TRUE(Tap("ProductPanel.ClickWatchAdsUnlockChapter"));
      Seconds(0.3f);
      EXPECT_FALSE(BackdropOn(Products()->_bgUnlockChapterAds));
      EXPECT_FALSE(Data().chapterDatas[1]) << "nothing before the video pays";
      GrantVideo();
    }
    Seconds(0.5f);
    EXPECT_TRUE(Data().chapterDatas[1]);
    // Paying takes 2000 - 2000 = 0, while the video route leaves the 1999 untouched.
    EXPECT_EQ(Flow()->MONEY(), k.video ? 1999 : 0);
    EXPECT_EQ(Flow()->Level_Playing(), 12);
    // Both routes count as one unlocked chapter for the missions. The second pass expects 1 as
    // well, which holds only if nothing is carried over from the first.
    EXPECT_EQ(Data().missionData.unlockChapter, 1);
    EXPECT_EQ(Products()->_currentPage, 1);
    EXPECT_EQ(Text(Products()->_tmpPageNumber.Get()), "Factory 2");
    EXPECT_TRUE(ObjOn(Tile(12)->_objIsCurentLevel));
    // Parses the saved text back instead of trusting the live data. Reach had saved the chapter as
    // locked, so finding it open shows that the unlock wrote a save of its own.
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameData::FromText(SavedText(), saved, error)) << error;
    EXPECT_TRUE(saved.chapterDatas[1]);
    EXPECT_EQ(saved.money, k.video ? 1999 : 0);
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(ProductScreen, UnlockCountersAtTheirLimitStayThere) {
  // Adding one to the largest int is signed overflow, which C++ leaves undefined and which often
  // shows up as a negative number. The counters have to stop here instead.
  constexpr int kMax = std::numeric_limits<int>::max();
  LoadScreens(Chapters3({2}));
  Data().missionData.unlockChapter = kMax;
  Data().missionData.unlockSpecialLevel = kMax;
  Money(2000);
  Reach(12, {true, false, false});
  // No Open is needed: reaching level 12 with its chapter locked brings the screen up by itself.
  ASSERT_TRUE(Tap("UIPageProduct.ClickUnlockChapter"));
  Seconds(0.5f);
  ASSERT_TRUE(Data().chapterDatas[1]);
  EXPECT_EQ(Data().missionData.unlockChapter, kMax);

  // Puts the player beyond special level 2 without unlocking it, which gives its tile the video
  // button tapped below. Chapter 1 stays open from the purchase.
  Reach(4, {true, true, false});
  Open();
  AdsUp();
  ASSERT_TRUE(Tap("UIItemProduct.ClickWatchAds"));
  GrantVideo();
  // Confirms that the unlock did happen, so the unchanged counter below means a held limit and not
  // a missed event.
  ASSERT_TRUE(Data().productData[2]._isUnlocked);
  EXPECT_EQ(Data().missionData.unlockSpecialLevel, kMax);
  // A negative number written straight after its key would appear as ":-", so one search covers
  // such values under any key.
  EXPECT_EQ(SavedText().find(":-"), std::string::npos);  // no negative count written
}

TEST_F(ProductScreen, ReachedTilesReplayTheirLevelAndHigherOnesAreDimmed) {
  LoadScreens(Chapters3());
  Reach(3, {true, false, false});
  Open();
  // Levels 0 to 2 are passed and 3 is reached but not passed: it can be played, yet has no pass
  // mark. From 4 on, the icon is black at a quarter opacity.
  EXPECT_TRUE(Tile(3)->_myButton->interactable());
  EXPECT_EQ(Tile(3)->_imgIcon->color(), engine::Color::white());
  EXPECT_FALSE(Tile(4)->_myButton->interactable());
  EXPECT_EQ(Tile(4)->_imgIcon->color(), engine::Color(0.f, 0.f, 0.f, 0.25f));
  EXPECT_TRUE(ObjOn(Tile(1)->_objIsPass));
  EXPECT_FALSE(ObjOn(Tile(3)->_objIsPass));
  // The reward at every combo Perfect: a = 200, q = 1, m = 0.
  EXPECT_EQ(Text(Tile(1)->_tmpMaxEarning->_tmp.Get()), "200");

  // Only the four reached tiles take a tap; the second is level index 1.
  ASSERT_TRUE(Tap("UIItemProduct.ClickMe", 1));
  // The tap selects the level but does not start it: the game stays in the lobby and the screen
  // closes by itself. The overlay shows index 1 as "Level 2".
  EXPECT_EQ(Flow()->Level_Playing(), 1);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelProduct));
  EXPECT_EQ(Text(Overlay()->_tmpLevel.Get()), "Level 2");
}

TEST_F(ProductScreen, ASkippedSpecialLevelIsUnlockedByVideoFromItsTile) {
  LoadScreens(Chapters3({2}));
  // Level 2 lies below the reached level and is marked passed, but its unlock flag is still off.
  // That combination is what puts the video button on its tile.
  Reach(4, {true, false, false});
  Open();
  auto* tile = Tile(2);
  ASSERT_TRUE(ObjOn(tile->_objWatchAds));
  EXPECT_FALSE(ObjOn(Tile(1)->_objWatchAds));
  // Calls the handler directly, past the tap routing, so the handler itself has to refuse a locked
  // special level.
  tile->ClickMe();  // under the overlay: does nothing
  Step();
  EXPECT_EQ(Flow()->Level_Playing(), 4);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelProduct));

  AdsUp();
  ASSERT_TRUE(Tap("UIItemProduct.ClickWatchAds"));
  EXPECT_FALSE(Data().productData[2]._isUnlocked) << "nothing before the video pays";
  GrantVideo();
  EXPECT_TRUE(Data().productData[2]._isUnlocked);
  EXPECT_FALSE(ObjOn(tile->_objWatchAds));
  // The reward also selects the unlocked level, moving the played level from 4 back to 2.
  EXPECT_EQ(Flow()->Level_Playing(), 2);
  EXPECT_EQ(Data().missionData.unlockSpecialLevel, 1);
  EXPECT_NE(SavedText().find("\"unlockSpecialLevel\":1"), std::string::npos);
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelProduct));
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelSpecialLevel)) << "an unlocked special level is simply played";
}

TEST_F(ProductScreen, TheWidestAmountsFitTheirTilesAndButtons) {
  LoadScreens(Chapters3());
  Reach(12, {true, false, false});
  Money(2000);
  Open();
  Seconds(0.5f);
  // 999990000000 / 1000000000 = 999.99, the longest form this test allows for. The assertion stops
  // the test if the format changes, since the widths below would then measure another text.
  const std::string widest = UtilGame::FormatMoneyUnit(999990000000);
  ASSERT_EQ(widest, "999.99B");
  auto* earning = Tile(0)->_tmpMaxEarning.Get();
  earning->SetText(widest);
  auto* label = earning->_tmp.Get();
  EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width);
  auto tileRect = static_cast<engine::ui::RectTransform*>(Tile(0)->transform())->ScreenRect();
  auto coin = static_cast<engine::ui::RectTransform*>(earning->_icon.Get())->ScreenRect();
  auto text = label->rectTransform()->ScreenRect();
  // preferredWidth is in the label's local units and ScreenRect in screen units, so the ratio of
  // the two widths converts it. A label 100 wide locally and 200 on screen, with a preferred width
  // of 80, gives w = 160.
  float w = label->preferredWidth() * text.width / label->rectTransform()->rect().width;
  // Treats the text as centred in its box, so it reaches (width + w) / 2 from the left edge: with
  // 200 and 160 it covers 20 to 180. The coin sits to its right and must begin no earlier.
  EXPECT_LE(text.x + (text.width + w) * 0.5f, coin.x) << "the text ends before the coin";
  EXPECT_LE(coin.xMax(), tileRect.xMax());
  EXPECT_GE(text.x + (text.width - w) * 0.5f, tileRect.x);

  for (engine::ui::Label* price : {Page(0)->_tmpCostUnlock.Get()}) {
    price->SetText(widest);
    EXPECT_LE(price->preferredWidth(), price->rectTransform()->rect().width);
  }
}

// ---- the unlock-chapter notice ----

TEST_F(ProductScreen, TheUnlockChapterNoticeBuysThePlayedLevelsChapter) {
  struct Case {
    int64_t money;
    bool usable;
  };
  for (Case k : {Case{2000, true}, Case{1999, false}}) {
    SCOPED_TRACE(k.money);
    LoadScreens(Chapters3());
    // Level 11 is in an open chapter, so the lobby loads without being sent to the selection
    // screen. The played level is then moved to 12 by hand and the notice is shown directly.
    Reach(11, {true, false, false});
    Money(k.money);
    Flow()->SetLevel_Playing(12);
    UIManager::I()->Show(TypePanelUI::PanelUnlockChapter, nullptr, 0.f);
    Seconds(0.3f);
    auto* notice = Panel<PanelUnlockChapter>(TypePanelUI::PanelUnlockChapter);
    // The notice writes the price in full, unlike the "2K" on the page button. Level 12 belongs to
    // chapter index 1, hence 2000.
    EXPECT_EQ(Text(notice->_tmpCost.Get()), "2000");
    EXPECT_EQ(notice->_btnUnlock->interactable(), k.usable);
    if (k.usable) {
      ASSERT_TRUE(Tap("PanelUnlockChapter.ClickUnlock"));
      // Index 11 has not been passed here, so the notice sells on price alone, unlike the button
      // on the selection page.
      EXPECT_TRUE(Data().chapterDatas[1]);
      EXPECT_EQ(Flow()->MONEY(), 0);
      EXPECT_EQ(Flow()->Level_Playing(), 12);
    } else {
      ASSERT_TRUE(Tap("PanelUnlockChapter.ClickNoThanks"));
      EXPECT_FALSE(Data().chapterDatas[1]);
      // Declining leaves chapter 1 locked, so the played level has to return from 12 to 11, the
      // last one in the open chapter.
      EXPECT_EQ(Flow()->Level_Playing(), 11);
    }
    Seconds(0.5f);
    EXPECT_FALSE(PanelOn(TypePanelUI::PanelUnlockChapter));
    EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart));
    EXPECT_TRUE(PanelOn(TypePanelUI::PanelAllGame));
    engine::Engine::Reset();
    Fresh();
  }
}

}  // namespace
}  // namespace economytest
