/*
 * Plays through the tool screen, the rare-tool offer after a win and the notice for a completed
 * mission, using taps and steps of game time. Tools5 gives the screen five tools in three kinds,
 * and a test sets its data before opening the screen so that the panel is built from it. Selecting
 * a tool and equipping it are separate states: an owned tool gets both with one tap, a locked one
 * is just selected. Purchases, rewards and missions are also checked in the saved text, because
 * they have to survive a reload.
 */
#include "game/core/GameData.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economytest {
namespace {

// Id 0 is the tool the player owns from the start; the others begin locked.
ToolDTO Tool(int id, TypeTool kind, int cost = 0) {
  ToolDTO t;
  t._id = id;
  t._typeTool = kind;
  t._cost = cost;
  t._isDefault = id == 0;
  return t;
}

class ToolScreen : public EconomyFixture {
 protected:
  /// Tools: 0 Common (owned), 1 Common 300, 2 Rare mission (complete 2 levels), 3 Rare, 4 Super 1000.
  static Catalogue Tools5(std::vector<RareToolProgress> thresholds = {}) {
    auto c = MakeCatalogue(12);
    // One of the two rare tools is earned by a mission and the other is not, which lets the tests
    // compare them on the same page.
    auto mission = Tool(2, TypeTool::Rare);
    mission.isCompleteLevel = true;
    mission.valueCompleteLevel = 2;
    c.tools.tools = {Tool(0, TypeTool::Common), Tool(1, TypeTool::Common, 300), mission, Tool(3, TypeTool::Rare),
                     Tool(4, TypeTool::Super, 1000)};
    c.tools.rareThresholds = std::move(thresholds);
    return c;
  }
  void Open() {
    ASSERT_TRUE(Tap("StartPanelScript.ClickTools"));
    Seconds(0.5f);
    ASSERT_TRUE(PanelOn(TypePanelUI::PanelTools));
  }
  // `i` is the position within the page's kind, not the tool id: Slot(1, 1) is tool 3 and Slot(2,
  // 0) is tool 4. `page` must be 0, 1 or 2, in the order Common, Rare, Super.
  static UIToolItem* Slot(int page, int i) {
    UIToolPage* pages[] = {Tools()->_pageCommon.Get(), Tools()->_pageRare.Get(), Tools()->_pageSuper.Get()};
    return pages[page]->GetUIToolItem(i);
  }
  static void GoTo(int page) {
    // The scroll takes time, so the wait belongs to it: a tap straight away could still meet the
    // old page.
    Tools()->_horizontalPager->ScrollToPage(page);
    Seconds(0.6f);
  }
  static engine::ui::Button* Unlock() { return Tools()->_btnUnlock.Get(); }
};

TEST_F(ToolScreen, SlotsFollowTheCatalogueKinds) {
  LoadScreens(Tools5());
  EXPECT_EQ(Tools()->_pageCommon->uIToolItems.size(), 2u);
  EXPECT_EQ(Tools()->_pageRare->uIToolItems.size(), 2u);
  EXPECT_EQ(Tools()->_pageSuper->uIToolItems.size(), 1u);
  Open();
  EXPECT_EQ(Slot(1, 1)->DTO()._id, 3);
  EXPECT_EQ(Slot(2, 0)->DTO()._id, 4);
}

TEST_F(ToolScreen, OpeningMarksTheEquippedToolWithTheFrameAndTheMark) {
  LoadScreens(Tools5());
  // Set before Open, so that the screen already finds tool 1 owned and equipped when it draws its
  // marks.
  Data().toolData[1]._isUnlocked = true;
  Data().toolSelected = 1;
  Open();
  EXPECT_TRUE(ObjOn(Slot(0, 1)->_objCurrentUse));
  EXPECT_TRUE(ObjOn(Slot(0, 1)->_objSelected));
  EXPECT_FALSE(ObjOn(Slot(0, 0)->_objCurrentUse));
  EXPECT_FALSE(ObjOn(Slot(0, 0)->_objSelected));
  // An owned tool has nothing to buy, so no unlock button is shown.
  EXPECT_FALSE(On(Unlock()));
  EXPECT_EQ(Text(Tools()->_tmpTittle.Get()), "COMMON");

  // Tapping another owned tool equips it at once, and saves.
  ASSERT_TRUE(Tap("UIToolItem.ClickMe", 0));
  EXPECT_EQ(Data().toolSelected, 0);
  EXPECT_NE(SavedText().find("\"toolSelected\":0"), std::string::npos);
  EXPECT_TRUE(ObjOn(Slot(0, 0)->_objCurrentUse));
  EXPECT_FALSE(ObjOn(Slot(0, 1)->_objCurrentUse));
}

TEST_F(ToolScreen, ALockedMissionToolIsSelectedButNeverPriced) {
  LoadScreens(Tools5());
  // One of the two required levels, which is the half-filled bar expected further down.
  Data().missionData.completeLevel = 1;
  Open();
  GoTo(1);
  EXPECT_EQ(Text(Tools()->_tmpTittle.Get()), "RARE");
  EXPECT_TRUE(On(Tools()->_tmpTip.Get()));
  auto* slot = Slot(1, 0);
  EXPECT_TRUE(ObjOn(slot->_iconQuestion));
  EXPECT_FALSE(On(slot->_icon.Get()));

  // After the scroll, tap index 0 is the first slot of the Rare page, tool 2, not the first slot
  // of the whole screen.
  ASSERT_TRUE(Tap("UIToolItem.ClickMe", 0));
  Seconds(0.3f);
  EXPECT_TRUE(ObjOn(slot->_objSelected));
  EXPECT_TRUE(ObjOn(Slot(0, 0)->_objCurrentUse)) << "selecting is not equipping";
  // A mission tool gets its task described in place of a price, and the equipped tool stays 0.
  EXPECT_FALSE(On(Unlock()));
  EXPECT_EQ(Data().toolSelected, 0);
  EXPECT_EQ(Text(Tools()->_tmpDes.Get()), "Complete levels 2 times!");
  EXPECT_TRUE(On(Tools()->_tmpDes.Get()));
  EXPECT_FLOAT_EQ(Tools()->_tmpDes->transform()->localScale().x, 1.f);
  EXPECT_TRUE(On(Tools()->_popUpRare.Get()));
  EXPECT_EQ(Text(Tools()->_tmpRarePopUp.Get()), "Complete 2 times!");
  EXPECT_FLOAT_EQ(Tools()->_fillRarePopUp->fillAmount(), 0.5f);

  ASSERT_TRUE(Tap("ToolPanel.ClickClosePopUpMission"));
  Seconds(0.3f);
  EXPECT_FALSE(On(Tools()->_popUpRare.Get()));

  // Selecting a tool with no mission takes the line away.
  ASSERT_TRUE(Tap("UIToolItem.ClickMe", 1));
  Seconds(0.3f);
  EXPECT_FALSE(On(Tools()->_tmpDes.Get()));
}

TEST_F(ToolScreen, BuyingNeedsThePriceAndExactlyThePriceLeavesNothing) {
  struct Case {
    int64_t money;
    bool bought;
  };
  // The price is 300: having exactly that buys the tool and leaves 0, and one less must change
  // nothing.
  for (Case k : {Case{300, true}, Case{299, false}}) {
    SCOPED_TRACE(k.money);
    LoadScreens(Tools5());
    Money(k.money);
    Open();
    ASSERT_TRUE(Tap("UIToolItem.ClickMe", 1));
    Seconds(0.3f);
    ASSERT_TRUE(On(Unlock()));
    EXPECT_EQ(Text(Tools()->_tmpUnlock.Get()), "300");
    EXPECT_EQ(Unlock()->interactable(), k.bought);
    EXPECT_EQ(Tools()->_imgButtonUnlock->color(), Tools()->_colorBtnUnlockOnOff[k.bought ? 0 : 1]);
    // Selecting a locked tool moves the selection away from tool 0 but leaves it equipped.
    EXPECT_TRUE(ObjOn(Slot(0, 0)->_objCurrentUse));
    EXPECT_FALSE(ObjOn(Slot(0, 0)->_objSelected));

    if (k.bought) {
      ASSERT_TRUE(Tap("ToolPanel.ClickUnlock"));
    } else {
      // Calls the handler directly, since a disabled button takes no tap. The handler has to
      // refuse by itself when the money is short.
      Tools()->ClickUnlock();  // a tap on the disabled face
      Step();
    }
    Seconds(0.4f);
    EXPECT_EQ(Flow()->MONEY(), k.bought ? 0 : 299);
    EXPECT_EQ(Data().toolData[1]._isUnlocked, k.bought);
    // Buying also equips the tool, without a second tap.
    EXPECT_EQ(Data().toolSelected, k.bought ? 1 : 0);
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameData::FromText(SavedText(), saved, error)) << error;
    EXPECT_EQ(saved.toolData[1]._isUnlocked, k.bought);
    EXPECT_EQ(ObjOn(Slot(0, 1)->_objCurrentUse), k.bought);
    // A tool still locked shows as a black shape at a quarter opacity; once bought it gets its own
    // colours.
    EXPECT_EQ(Slot(0, 1)->_icon->color(), k.bought ? engine::Color::white() : engine::Color(0.f, 0.f, 0.f, 0.25f));
    EXPECT_EQ(On(Unlock()), !k.bought);
    // Throws the loaded game away between passes; otherwise the second one would start with what
    // the first had bought.
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(ToolScreen, OnlyTheRarePageHidesAShownUnlockButton) {
  for (int page : {0, 1, 2}) {
    SCOPED_TRACE(page);
    LoadScreens(Tools5());
    Money(1000);
    Open();
    ASSERT_TRUE(Tap("UIToolItem.ClickMe", 1));
    Seconds(0.3f);
    ASSERT_TRUE(On(Unlock()));
    // The page the view reports when a swipe settles.
    Tools()->OnPageChange(page);
    Seconds(0.5f);
    EXPECT_EQ(On(Unlock()), page != 1);
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(ToolScreen, TheWidestPriceFitsTheUnlockButtonClearOfItsCoin) {
  LoadScreens(Tools5());
  Open();
  ASSERT_TRUE(Tap("UIToolItem.ClickMe", 1));
  Seconds(0.3f);
  auto* price = Tools()->_tmpUnlock.Get();
  // The same text that the money format gives for 999990000000, entered directly since the price
  // in the catalogue is just 300.
  price->SetText("999.99B");
  EXPECT_LE(price->preferredWidth(), price->rectTransform()->rect().width);
  auto text = price->rectTransform()->ScreenRect();
  // Converts the text width from local to screen units by the ratio of the label's two widths.
  float w = price->preferredWidth() * text.width / price->rectTransform()->rect().width;
  auto* coin = static_cast<engine::ui::RectTransform*>(price->transform()->parent()->Find("Coin"));
  ASSERT_NE(coin, nullptr);
  // The coin stands to the left here. Taking the text as centred, its left edge is at (width - w)
  // / 2 inside the label: a label 200 wide with w = 160 starts its text at 20, which must clear
  // the coin.
  EXPECT_GE(text.x + (text.width - w) * 0.5f, coin->ScreenRect().xMax());
  auto button = static_cast<engine::ui::RectTransform*>(Unlock()->transform())->ScreenRect();
  EXPECT_LE(text.x + (text.width + w) * 0.5f, button.xMax());
}

TEST_F(ToolScreen, ClosingBringsBackTheOverlaysTitle) {
  LoadScreens(Tools5());
  Open();
  // The settings button gives way while the tool screen is open and has to return with the level
  // display on closing.
  EXPECT_FALSE(ObjOn(Overlay()->_btnSettings));
  ASSERT_TRUE(Tap("ToolPanel.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelTools));
  EXPECT_TRUE(ObjOn(Overlay()->_btnSettings));
  EXPECT_TRUE(ObjOn(Overlay()->_levelUIContain));
}

// ---- the rare-tool offer ----

class RareOffer : public ToolScreen {
 protected:
  /// A new player past the first level, whose next new level fills the bar (threshold 1).
  void WinToTheOffer() {
    // With a threshold of 1, a single win fills the bar, so the offer follows the first victory.
    LoadScreens(Tools5({{"", 1}}));
    Win();
    // The bar fills between 0.25 s and 0.75 s, then the offer replaces the win screen.
    Seconds(0.75f);
    Step();
    ASSERT_TRUE(PanelOn(TypePanelUI::PanelUnlockRareTool));
    Seconds(0.5f);
    ASSERT_FALSE(PanelOn(TypePanelUI::PanelGameWin));
    // Either rare tool may be drawn, so the id is remembered and the tests index the data with it.
    offered_ = Panel<PanelUnlockRareTool>(TypePanelUI::PanelUnlockRareTool)->_toolDTO._id;
    ASSERT_TRUE(offered_ == 2 || offered_ == 3);
  }
  static PanelUnlockRareTool* Rare() { return Panel<PanelUnlockRareTool>(TypePanelUI::PanelUnlockRareTool); }
  // Holds -1 until WinToTheOffer has read the drawn tool, so it must not be used as an index
  // before that.
  int offered_ = -1;
};

TEST_F(RareOffer, TheRingRunsDownAndLoseItComesAfterThreeSeconds) {
  WinToTheOffer();
  auto* lose = Rare()->_btnLostIt.Get();
  // Opened half a second ago: the ring runs down from full.
  float early = Rare()->_borderBtnGetIt->fillAmount();
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 1.f);
  EXPECT_FLOAT_EQ(lose->localScale().x, 0.f);
  Seconds(2.25f);
  EXPECT_LT(Rare()->_borderBtnGetIt->fillAmount(), early);
  EXPECT_GT(Rare()->_borderBtnGetIt->fillAmount(), 0.f);
  EXPECT_FLOAT_EQ(lose->localScale().x, 0.f) << "no way to decline for 3 s";
  Seconds(1.f);
  // The tolerance leaves room for a button that is still settling at its full size.
  EXPECT_NEAR(lose->localScale().x, 1.f, 0.15f);
  Seconds(2.f);
  EXPECT_FLOAT_EQ(Rare()->_borderBtnGetIt->fillAmount(), 0.f);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelUnlockRareTool)) << "the ring running out decides nothing";
}

TEST_F(RareOffer, DecliningStillConsumesTheThreshold) {
  WinToTheOffer();
  // Waits past the 3 s during which the decline button has no size.
  Seconds(4.f);
  ASSERT_TRUE(Tap("PanelUnlockRareTool.ClickLoseIt"));
  Seconds(1.f);
  // A refusal moves on to the next threshold and empties the bar just as an acceptance does, so
  // the same offer does not come back after the next win.
  EXPECT_EQ(Data().idRareToolCheck, 1);
  EXPECT_EQ(Data().totalLevelDone, 0);
  EXPECT_FALSE(Data().toolData[static_cast<size_t>(offered_)]._isUnlocked);
  EXPECT_EQ(Data().toolSelected, 0);
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelStart)) << "back in the lobby after the reload";
}

TEST_F(RareOffer, TheGrantedToolIsSavedBeforeTheReload) {
  WinToTheOffer();
  AdsUp();
  ASSERT_TRUE(Tap("PanelUnlockRareTool.ClickGetIt"));
  EXPECT_FALSE(Data().toolData[static_cast<size_t>(offered_)]._isUnlocked) << "nothing before the video pays";
  GrantVideo();
  // What a kill right now would leave on disk.
  GameData saved;
  std::string error;
  ASSERT_TRUE(GameData::FromText(SavedText(), saved, error)) << error;
  EXPECT_TRUE(saved.toolData[static_cast<size_t>(offered_)]._isUnlocked);
  EXPECT_EQ(saved.toolSelected, offered_);
  Seconds(1.f);
  // Checked again after the reload, to show that the grant and the equipped tool were not lost on
  // the way.
  EXPECT_TRUE(Data().toolData[static_cast<size_t>(offered_)]._isUnlocked);
  EXPECT_EQ(Data().toolSelected, offered_);
  EXPECT_EQ(Data().idRareToolCheck, 1);
}

// ---- missions ----

TEST_F(ToolScreen, AMissionCompletedByItsCounterUnlocksItsToolAndTheNoticeShowsOnce) {
  LoadScreens(Tools5());
  // The mission needs two completed levels. This win brings the counter to 1, which neither
  // unlocks the tool nor raises a notice.
  Win();
  ReloadCovered();
  EXPECT_FALSE(Data().toolData[2]._isUnlocked);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelMissionComplete));

  Win();
  EXPECT_TRUE(Data().toolData[2]._isUnlocked);
  // The win leaves the result in statics, which carry it across the reload to the lobby. Showing
  // the notice there clears the flag, so it is not raised a second time.
  EXPECT_TRUE(Static::IsMissionCompleted);
  EXPECT_EQ(Static::IDRewardMission, 2);
  GameData saved;
  std::string error;
  ASSERT_TRUE(GameData::FromText(SavedText(), saved, error)) << error;
  EXPECT_TRUE(saved.toolData[2]._isUnlocked);
  EXPECT_FALSE(Data().toolData[3]._isUnlocked) << "a tool with no mission is not earned";

  ReloadCovered();
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelMissionComplete));
  EXPECT_FALSE(Static::IsMissionCompleted);
  ASSERT_TRUE(Tap("PanelMissionComplete.ClickUse"));
  Seconds(0.6f);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelMissionComplete));
  EXPECT_TRUE(PanelOn(TypePanelUI::PanelTools));
  // Using the reward opens the tool screen on page 1, the Rare page, where the earned tool
  // belongs.
  EXPECT_EQ(Tools()->_horizontalPager->currentPage(), 1);
  EXPECT_TRUE(On(Slot(1, 0)->_icon.Get())) << "the earned tool shows in colour";
  EXPECT_FALSE(ObjOn(Slot(1, 0)->_iconQuestion));

  // A third win takes the counter beyond its target of 2. The tool is already unlocked, so this
  // must not count as a new completion.
  Win();
  ReloadCovered();
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelMissionComplete)) << "shown once";
}

}  // namespace
}  // namespace economytest
