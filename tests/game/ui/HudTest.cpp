/*
 * Checks the row of stage marks and the tutorial hint of the in-game panel on objects built by
 * hand, without loading a scene. The mark tests choose how many marks are on with SetUpUI and then
 * colour them with Fill. The hint tests add a panel with a hint and a replay button, switch the
 * panel on with ActiveMe, and step time and touches together so that input advances with the
 * engine.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIScrewSliderGroup.h"
#include "game/ui/UIScrewSliderItem.h"
#include "tests/support/EngineTest.h"

using namespace game;
using engine::Color;

namespace {

class Hud : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Input state is static, so it is cleared on both sides of a test to keep a press from leaking
    // into the next one.
    engine::Input::Reset();
  }
  void TearDown() override {
    engine::Input::Reset();
    EngineTest::TearDown();
  }
  // A group of `n` marks with a blue background each.
  UIScrewSliderGroup* Marks(int n) {
    auto* group = engine::GameObject::Create("Marks")->AddComponent<UIScrewSliderGroup>();
    for (int i = 0; i < n; ++i) {
      auto* go = engine::GameObject::Create("Mark", group->transform());
      auto* item = go->AddComponent<UIScrewSliderItem>();
      item->_imgBG = go->AddComponent<engine::ui::Image>();
      // The half alpha is there to be told apart: an empty mark must take over the blue but not
      // the 0.5, as its own alpha is 0.
      item->_imgBG->SetColor(Color{0.f, 0.f, 1.f, 0.5f});
      item->_imgContent = engine::GameObject::Create("Fill", go->transform())->AddComponent<engine::ui::Image>();
      group->uIScrewSliderItems.push_back(item);
    }
    return group;
  }
  static engine::ui::Image* Fill(UIScrewSliderGroup* g, int i) { return g->uIScrewSliderItems[i]->_imgContent.Get(); }
  static bool On(UIScrewSliderGroup* g, int i) { return g->uIScrewSliderItems[i]->gameObject()->activeSelf(); }
  // Press and release get a frame of their own, so the engine ticks once with the pointer down and
  // once with it up.
  static void Press() {
    engine::Input::PointerDown(10.f, 10.f);
    engine::Input::NewFrame();
    engine::Engine::Tick(enginetest::kFrame);
    engine::Input::PointerUp(10.f, 10.f);
    engine::Input::NewFrame();
    engine::Engine::Tick(enginetest::kFrame);
  }
  static void Step(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.4 s gives 24 frames. For 1/60 s it guards
    // against a product just below 1, which would be cut to no frame at all.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
      engine::Input::NewFrame();
      engine::Engine::Tick(enginetest::kFrame);
    }
  }
};

TEST_F(Hud, SetUpThreeOfFiveMarks) {
  auto* g = Marks(5);
  // A leftover colour from an earlier level must be overwritten by the set-up.
  Fill(g, 1)->SetColor(Color::red());
  g->SetUpUI(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(On(g, i), i < 3) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fill(g, i)->color(), (Color{0.f, 0.f, 1.f, 0.f})) << "empty mark " << i;
}

TEST_F(Hud, FillOutsideTheStagesIsRefusedWithBug) {
  auto* g = Marks(5);
  engine::LogCapture log;
  // With no stages even index 0 is outside, so the fill below is the first of three refusals. The
  // others are 3, one past the last of three stages, and -1.
  g->SetUpUI(0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(On(g, i));
  g->Fill(0, Color::green());
  g->SetUpUI(3);
  g->Fill(3, Color::green());
  g->Fill(-1, Color::green());
  EXPECT_EQ(log.Count("BUG"), 3u);
  EXPECT_EQ(Fill(g, 3)->color(), Color::white()) << "untouched";

  auto* more = Marks(2);
  more->SetUpUI(4);  // a level longer than the marks: the first stages only
  // Index 2 lies within the four stages asked for, but there are just two marks, so it has to be
  // refused as well.
  more->Fill(2, Color::green());
  EXPECT_EQ(log.Count("BUG"), 4u);
}

TEST_F(Hud, FillingAMarkTwiceRecoloursAndFadesInAgain) {
  auto* g = Marks(3);
  g->SetUpUI(3);
  g->Fill(1, Color{1.f, 0.f, 0.f, 0.f});
  // After 15 frames the fade is part of the way, and after 35 it is complete. The fade changes
  // alpha and leaves the colour as given.
  Frames(15);
  EXPECT_GT(Fill(g, 1)->color().a, 0.f);
  EXPECT_LT(Fill(g, 1)->color().a, 1.f);
  Frames(20);
  EXPECT_EQ(Fill(g, 1)->color(), (Color{1.f, 0.f, 0.f, 1.f}));
  // The second fill sets its colour at once, with the alpha it was given, and fades from 0.2 up to
  // 1.
  g->Fill(1, Color{0.f, 1.f, 0.f, 0.2f});
  EXPECT_EQ(Fill(g, 1)->color(), (Color{0.f, 1.f, 0.f, 0.2f}));
  Frames(35);
  EXPECT_EQ(Fill(g, 1)->color(), (Color{0.f, 1.f, 0.f, 1.f}));
}

class HudHint : public Hud {
 protected:
  void SetUp() override {
    Hud::SetUp();
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("PanelInGame");
    panel_ = go->AddComponent<PanelInGame>();
    hint_ = engine::GameObject::Create("Hint", go->transform())->transform();
    hint_->gameObject()->SetActive(false);
    panel_->_tmpTut = hint_;
    replay_ = engine::GameObject::Create("Replay", go->transform());
    panel_->_btnReplay = replay_;
    // The panel is left off, so it is ActiveMe in each test that switches it on and starts the
    // hint.
    go->SetActive(false);
  }
  PanelInGame* panel_ = nullptr;
  engine::Transform* hint_ = nullptr;
  engine::GameObject* replay_ = nullptr;
};

TEST_F(HudHint, ATouchWhileTheHintGrowsDoesNotRemoveIt) {
  panel_->ActiveMe(nullptr);
  EXPECT_TRUE(hint_->gameObject()->activeSelf());
  EXPECT_EQ(hint_->localScale().x, 0.f);
  // The hint is still growing at 0.4 s, so this touch must neither remove it nor be remembered for
  // later.
  Step(0.4f);
  Press();
  Step(1.f);
  EXPECT_TRUE(hint_->gameObject()->activeSelf()) << "stays until a touch after it has grown";
  EXPECT_FLOAT_EQ(hint_->localScale().x, 1.f);
  // IsMustHideTut turns true once the hint has grown and false again after a touch has removed it.
  EXPECT_TRUE(panel_->IsMustHideTut());
  Press();
  Step(0.3f);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
  EXPECT_FALSE(panel_->IsMustHideTut());
}

TEST_F(HudHint, ATouchOnTheFirstFrameAfterTheHintHasGrownRemovesIt) {
  // Stepping a single frame at a time stops at the first one where the hint can be removed, so the
  // touch falls on the very next frame.
  panel_->ActiveMe(nullptr);
  while (!panel_->IsMustHideTut()) Step(1.f / 60.f);
  Press();
  Step(0.3f);
  EXPECT_FALSE(hint_->gameObject()->activeSelf());
}

TEST_F(HudHint, HideButtonReplaySwitchesItOff) {
  panel_->ActiveMe(nullptr);
  panel_->HideButtonReplay();
  EXPECT_FALSE(replay_->activeSelf());
}

}  // namespace
