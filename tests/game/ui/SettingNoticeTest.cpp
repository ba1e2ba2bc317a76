/*
 * Exercises the settings switches, the privacy link, the failed-video notice, the mascot panel,
 * the development keys and the fit of the panels at three window shapes. A test loads the panels,
 * opens one through UIManager or the game flow, lets the entrance play, then acts mostly through
 * Tap and reads back preferences, opened links or active panels. Preferences and opened links live
 * outside the scene, so they outlast a scene reload. Tests that load the panels more than once
 * reset the engine and call Fresh between loads.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ui/CustomToogle.h"
#include "game/ui/UITest.h"
#include "tests/game/ui/WinLoseFixture.h"

namespace gametest {
namespace {

class SettingNotice : public PanelsFixture {
 protected:
  // Restarts without a delay and runs enough frames for the new scene to be up. The ASSERT leaves
  // only this helper, not the test that called it. Pointers to panels taken before the reload
  // belong to the old scene, so callers fetch them again.
  void Reload() {
    Flow()->RestartGame(0.f, nullptr);
    Frames(90);
    ASSERT_NE(Flow(), nullptr);
  }
  static SettingPanelScript* Setting() { return Panel<SettingPanelScript>(TypePanelUI::PanelSetting); }
  // Looks the switches up afresh on each call, which makes it usable after Reload. The order
  // matters: index 0 is the Data_SF switch and index 1 the Data_Vibration one.
  static std::vector<CustomToogle*> Toggles() {
    return Setting()->gameObject()->GetComponentsInChildren<CustomToogle>(true);
  }
  // The half second lets the opening finish before a test taps anything.
  static void OpenSettings() {
    UIManager::I()->Show(TypePanelUI::PanelSetting, nullptr, 0.f);
    Seconds(0.5f);
  }
};

TEST_F(SettingNotice, TheSwitchesStoreZeroForOnAndOneForOff) {
  LoadPanels(MakeCatalogue(3));
  OpenSettings();
  auto toggles = Toggles();
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_EQ(toggles[0]->_keyData, "Data_SF");
  EXPECT_EQ(toggles[1]->_keyData, "Data_Vibration");
  EXPECT_TRUE(toggles[0]->_isOn) << "a switch never touched reads as on";
  EXPECT_TRUE(toggles[1]->_isOn);

  // The first tap turns the switch off, and off is stored as 1. Across this test Data_SF goes from
  // unset to 1 to 0, while Data_Vibration goes from unset to 1, so after the reload the first
  // reads on and the second off.
  ASSERT_TRUE(Tap("CustomToogle.ClickMe", 0));
  Seconds(0.3f);
  // The default of -1 is neither stored state, so a missing key cannot pass for 0 or 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Data_SF", -1), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Data_Vibration"));
  EXPECT_TRUE(toggles[0]->_objOff->activeSelf());
  // Entry 1 of _posMoveOnOff is the knob's place for off; the 0.3 s wait before this covers its
  // slide.
  EXPECT_FLOAT_EQ(toggles[0]->_rectObjectMove->anchoredPosition().x, toggles[0]->_posMoveOnOff[1].x);

  ASSERT_TRUE(Tap("CustomToogle.ClickMe", 1));
  Seconds(0.3f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Data_Vibration", -1), 1);
  ASSERT_TRUE(Tap("CustomToogle.ClickMe", 0));
  Seconds(0.3f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Data_SF", -1), 0);

  // The next scene reads them back.
  Reload();
  OpenSettings();
  EXPECT_TRUE(Toggles()[0]->_isOn);
  EXPECT_FALSE(Toggles()[1]->_isOn);

  ASSERT_TRUE(Tap("SettingPanelScript.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(On(Setting()));
}

TEST_F(SettingNotice, ThePrivacyLinkOpensOnlyAWebPage) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Three schemes go through the same button; just the https one may reach the list of opened
  // links. The panel has to stay open whether or not the link was accepted.
  for (Case k : {Case{"https://example.org/privacy", true}, Case{"javascript:alert(1)", false},
                 Case{"file:///etc/passwd", false}}) {
    SCOPED_TRACE(k.url);
    // The check below compares the whole list, so a link left over from the first round would fail
    // the two rounds that expect an empty one.
    engine::Application::ResetState();
    LoadPanels(MakeCatalogue(3), {.privacyUrl = k.url});
    OpenSettings();
    ASSERT_TRUE(Tap("SettingPanelScript.ClickOpenPrivacy"));
    EXPECT_EQ(engine::Application::openedURLs(), k.opened ? std::vector<std::string>{k.url} : std::vector<std::string>{});
    EXPECT_TRUE(On(Setting()));
    // The next round loads the panels again with another address, so the engine is cleared first.
    engine::Engine::Reset();
    Fresh();
  }
}

TEST_F(SettingNotice, AFailedVideoShowsTheNoticeUntilOK) {
  LoadPanels(MakeCatalogue(3));
  VideoReady();
  Flow()->StartGame();
  // The lose screen has to be up before its skip button is called. ClickSkipLevel leaves a grant
  // waiting on the video, and the failure event on the next line has to drop that grant and bring
  // up the notice.
  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  LosePanel()->ClickSkipLevel();
  AdsManager::I()->OnRewardedVideoFailedToPlayEvent();
  Seconds(0.5f);
  auto* notice = Panel<PanelNoAds>(TypePanelUI::PanelNoAds);
  EXPECT_TRUE(On(notice));
  EXPECT_EQ(Flow()->MONEY(), 0) << "the pending grant does not run";
  // A higher sibling index is drawn later, so the notice lies over the lose screen.
  EXPECT_GT(notice->transform()->GetSiblingIndex(), LosePanel()->transform()->GetSiblingIndex());
  ASSERT_TRUE(Tap("PanelNoAds.ClickOK"));
  Seconds(0.5f);
  EXPECT_FALSE(On(notice));
  EXPECT_TRUE(On(LosePanel())) << "the lose screen stays usable";
  // Tap returns true once it finds a tappable button with this binding, so this shows that the
  // skip button is offered again, not what a second try leads to.
  EXPECT_TRUE(Tap("LosePanelScript.ClickSkipLevel"));
}

TEST_F(SettingNotice, TheMascotPanelOnlyCloses) {
  LoadPanels(MakeCatalogue(3));
  auto* mascot = Panel<MascotPanel>(TypePanelUI::PanelMascots);
  EXPECT_FALSE(On(mascot));
  UIManager::I()->Show(TypePanelUI::PanelMascots, nullptr, 0.f);
  Seconds(0.5f);
  ASSERT_TRUE(Tap("MascotPanel.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(On(mascot));
}

TEST_F(SettingNotice, TheDevelopmentKeysComeOnlyWithDevTools) {
  LoadPanels(MakeCatalogue(3));
  // Without the option the key handler is not in the scene at all, which is stronger than a
  // handler that ignores its keys.
  EXPECT_EQ(engine::Object::FindObjectOfType<UITest>(), nullptr);
  engine::Engine::Reset();
  Fresh();

  LoadPanels(MakeCatalogue(3), {.devTools = true});
  // Down and up are each followed by a Step, because Step publishes the input before it ticks.
  // With both in one frame the press could be missed.
  auto press = [](engine::Key k) {
    engine::Input::KeyDown(k);
    Step();
    engine::Input::KeyUp(k);
    Step();
  };
  press(engine::Key::W);
  Seconds(0.5f);
  EXPECT_TRUE(On(WinPanel()));
  press(engine::Key::SPACE);
  Seconds(0.5f);
  EXPECT_FALSE(On(WinPanel()));
  press(engine::Key::M);
  EXPECT_EQ(Flow()->MONEY(), 1000000000);
  press(engine::Key::P);
  EXPECT_TRUE(On(Panel<PanelBase>(TypePanelUI::PanelProduct)));
}

// Every panel at the three window shapes: buttons on screen and apart, texts inside their boxes.
TEST_F(SettingNotice, PanelsFitWithoutOverlapsAt9x16And9x19And3x4) {
  struct Shape {
    int w, h;
  };
  // The sizes reduce to 9:16, 9:19.5 and 3:4: 540 / 60 = 9 and 1170 / 60 = 19.5 for the tall one.
  for (Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{720, 960}}) {
    SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
    // The size is set before the panels load, so they are built for this shape.
    engine::Screen::SetSize(shape.w, shape.h);
    LoadPanels(MakeCatalogue(3));
    PastFirstPlay();
    VideoReady();
    struct Open {
      TypePanelUI type;
      std::function<void()> prepare;
    };
    // prepare runs after Show, since opening the rating panel clears its stars. Star index 4 then
    // swaps the first button for the rate and later buttons, so the fuller layout is the one
    // measured.
    std::vector<Open> opens = {
        {TypePanelUI::PanelGameWin, [] {}},
        {TypePanelUI::PanelGameOver, [] {}},
        {TypePanelUI::PanelTutorial, [] {}},
        {TypePanelUI::PanelMascots, [] {}},
        {TypePanelUI::PanelSetting, [] {}},
        {TypePanelUI::PanelRating, [] { Panel<PanelRating>(TypePanelUI::PanelRating)->ClickStar(4); }},
        {TypePanelUI::PanelNoAds, [] {}},
    };
    for (auto& open : opens) {
      SCOPED_TRACE(ToString(open.type));
      auto* panel = Panel<PanelBase>(open.type);
      UIManager::I()->Show(open.type, nullptr, 0.f);
      open.prepare();
      Seconds(4.f);  // entrances and the delayed decline buttons
      std::vector<engine::ui::Button*> buttons;
      for (auto* b : panel->gameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (b->IsTappable()) buttons.push_back(b);
      // Compares two conditions, so it fails both when another panel shows no button and when the
      // tutorial shows one. It also keeps the loops below from passing on an empty list.
      EXPECT_EQ(buttons.empty(), open.type == TypePanelUI::PanelTutorial) << "the tutorial alone has no button";
      for (size_t i = 0; i < buttons.size(); ++i) {
        auto r = static_cast<engine::ui::RectTransform*>(buttons[i]->transform())->ScreenRect();
        EXPECT_GE(r.x, 0.f) << buttons[i]->name();
        EXPECT_GE(r.y, 0.f) << buttons[i]->name();
        EXPECT_LE(r.xMax(), shape.w + 0.5f) << buttons[i]->name();
        EXPECT_LE(r.yMax(), shape.h + 0.5f) << buttons[i]->name();
        // Starting at i + 1 tests each pair once and no button against itself: three buttons give
        // 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          auto o = static_cast<engine::ui::RectTransform*>(buttons[j]->transform())->ScreenRect();
          EXPECT_FALSE(r.Overlaps(o)) << buttons[i]->name() << " / " << buttons[j]->name();
        }
      }
      for (auto* l : panel->gameObject()->GetComponentsInChildren<engine::ui::Label>()) {
        // A label that does not wrap can only spill sideways, so its wanted width is held against
        // its box, with one unit of slack for rounding.
        if (!l->IsVisible() || l->wordWrap()) continue;
        EXPECT_LE(l->preferredWidth(), l->rectTransform()->rect().width + 1.f) << l->name() << " '" << l->text() << "'";
      }
      for (auto* l : panel->gameObject()->GetComponentsInChildren<engine::ui::Label>()) {
        // A wrapping label keeps to the width and grows downwards, so here the laid-out height is
        // what can overflow.
        if (!l->IsVisible() || !l->wordWrap()) continue;
        EXPECT_LE(l->layout().height, l->rectTransform()->rect().height + 1.f) << l->name() << " " << l->text();
      }
      // Closed and given time to leave, so the next panel is measured without this one on screen.
      UIManager::I()->Hide(open.type, nullptr);
      Seconds(0.5f);
    }
    engine::Engine::Reset();
    Fresh();
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace gametest
