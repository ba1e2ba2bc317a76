/*
 * Tests the small interface widgets one at a time, without a game scene: show and hide effects,
 * two kinds of switch, text helpers, looping button effects and links in text. Widgets that need
 * set-up at start are built inside a BuildScope with their fields filled in, then time is run
 * forward and positions, colours, text or stored preferences are read back. Many waits are chosen
 * against a widget's own duration, so changing one means checking the other. The two switches
 * store opposite values for on.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/AnimText.h"
#include "game/ui/CustomToogle.h"
#include "game/ui/EffMoveButton.h"
#include "game/ui/EffectScaleButton.h"
#include "game/ui/MyToogle.h"
#include "game/ui/OpenHyperlinks.h"
#include "game/ui/UIFade.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIScale.h"
#include "tests/engine/ui/UIFixture.h"

using namespace game;
using engine::Vector3;

namespace {

class Widgets : public uitest::UIFixture {
 protected:
  // The base set-up comes first. The switch tests with no key need preferences that do not hold
  // one yet, and the link test compares the entire list of opened addresses, so both are reset
  // here.
  void SetUp() override {
    UIFixture::SetUp();
    engine::PlayerPrefs::Close();
    engine::Application::ResetState();
  }
  void TearDown() override {
    UIFixture::TearDown();
    engine::PlayerPrefs::Close();
  }
  // Makes an object with a RectTransform and adds the component to it, returning the component.
  // With no parent given the object is a root.
  template <class T>
  static T* Element(const char* name, engine::Transform* parent = nullptr) {
    return engine::ui::RectTransform::Create(name, parent)->gameObject()->AddComponent<T>();
  }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

TEST_F(Widgets, MoveShowFromTheShownPlaceJumpsToTheHiddenPlaceAndMovesBack) {
  UIMove* move;
  {
    engine::BuildScope scope;
    move = Element<UIMove>("Card");
    move->m_hidePos = {0.f, -800.f, 0.f};
    move->m_showPos = {0.f, 100.f, 0.f};
    move->SetDuration(0.4f);
  }
  // Before any call to Show the widget has to rest at its shown place.
  Seconds(0.5f);
  auto* rt = move->m_curTrf.Get();
  ExpectNear(rt->anchoredPosition3D(), move->m_showPos);

  // Show first jumps to y -800, then travels to 100 in 0.4 s. After 0.2 s only the range is
  // checked, so the test does not depend on the easing; after 0.45 s in all the move is over.
  move->Show();
  ExpectNear(rt->anchoredPosition3D(), move->m_hidePos);
  Seconds(0.2f);
  float mid = rt->anchoredPosition3D().y;
  EXPECT_GT(mid, -800.f);
  EXPECT_LT(mid, 100.f);
  Seconds(0.25f);
  ExpectNear(rt->anchoredPosition3D(), move->m_showPos);

  move->Hide();
  Seconds(0.45f);
  ExpectNear(rt->anchoredPosition3D(), move->m_hidePos);
}

TEST_F(Widgets, ScaleShowGrowsFromTheHiddenScale) {
  UIScale* scale;
  {
    engine::BuildScope scope;
    scale = Element<UIScale>("Pop");
    scale->m_hidePos = Vector3{0.f};
    scale->m_showPos = Vector3{1.f};
  }
  // No duration is set, so the widget's default applies and must fit in the 0.3 s waited after
  // Show.
  Seconds(0.3f);
  scale->Show();
  ExpectNear(scale->transform()->localScale(), Vector3{0.f});
  Seconds(0.3f);
  ExpectNear(scale->transform()->localScale(), Vector3{1.f});
}

TEST_F(Widgets, FadeShowSwitchesOnAndRunsFromTheHiddenColour) {
  UIFade* fade;
  {
    engine::BuildScope scope;
    auto* img = Element<engine::ui::Image>("Dim");
    fade = img->gameObject()->AddComponent<UIFade>();
    fade->m_hideValue = engine::Color{0.f, 0.f, 0.f, 0.f};
    fade->m_showValue = engine::Color{0.f, 0.f, 0.f, 0.6f};
  }
  Seconds(0.5f);
  // Switched off on purpose: Show has to turn the object on itself, or the fade would never be
  // seen.
  fade->gameObject()->SetActive(false);
  fade->Show();
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fade->m_curImg->color().a, 0.f);
  // Alpha goes from 0 at the call to something above 0 after 0.1 s and reaches 0.6 by 0.3 s.
  Seconds(0.1f);
  EXPECT_GT(fade->m_curImg->color().a, 0.f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(fade->m_curImg->color().a, 0.6f);
}

TEST_F(Widgets, CustomToogleWithNoKeyStartsOnAndOneClickStoresOne) {
  CustomToogle* toggle;
  engine::GameObject *on, *off;
  {
    engine::BuildScope scope;
    toggle = Element<CustomToogle>("Sound");
    toggle->_keyData = "Data_SF";
    on = engine::GameObject::Create("On", toggle->transform());
    off = engine::GameObject::Create("Off", toggle->transform());
    toggle->_objOn = on;
    toggle->_objOff = off;
    // Only the knob's image is handed over; the widget has to find the RectTransform it moves from
    // that.
    toggle->_objectMove = Element<engine::ui::Image>("Knob", toggle->transform());
    // Entry 0 is the place for on and entry 1 the place for off.
    toggle->_posMoveOnOff = {Vector3{60.f, 0.f, 0.f}, Vector3{-60.f, 0.f, 0.f}};
  }
  Frames(1);
  auto* knob = toggle->_rectObjectMove.Get();
  ASSERT_NE(knob, nullptr) << "taken from the knob image";
  EXPECT_TRUE(toggle->_isOn);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 60.f);

  // The state and the stored value change at once, while the knob and the on and off objects are
  // given time to follow.
  toggle->ClickMe();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Data_SF", -1), 1);
  EXPECT_FALSE(toggle->_isOn);
  Seconds(0.1f);
  // -30 is half of the target's -60, not the middle of the path from 60 to -60, which would be 0.
  // The knob goes through this point on its way.
  EXPECT_NEAR(knob->anchoredPosition().x, -30.f, 1e-3f) << "half way first";
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -60.f);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  toggle->ClickMe();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Data_SF", -1), 0);
}

TEST_F(Widgets, CustomToogleReadsAStoredOffState) {
  // Stored before the widget is built, because it reads its state when it starts. A 1 means off
  // here.
  engine::PlayerPrefs::SetInt("Data_Vibration", 1);
  CustomToogle* toggle;
  {
    engine::BuildScope scope;
    // No knob and no on or off objects are set, so starting up must cope without them.
    toggle = Element<CustomToogle>("Vibration");
    toggle->_keyData = "Data_Vibration";
  }
  Frames(1);
  EXPECT_FALSE(toggle->_isOn);
}

// Here 1 means on, the reverse of CustomToogle, so the two cannot share a stored key.
TEST_F(Widgets, MyToogleSavingWithNoKeyStartsOnAndStoresOneForOn) {
  MyToogle* toggle;
  std::vector<bool> changes;
  {
    engine::BuildScope scope;
    auto* img = Element<engine::ui::Image>("Music");
    img->gameObject()->AddComponent<engine::ui::Button>();
    toggle = img->gameObject()->AddComponent<MyToogle>();
    // The key is made of "DataToogle" and the object's name, so the object "Music" stores under
    // DataToogleMusic; renaming the object would lose the stored choice.
    toggle->isSave = true;
    toggle->actionOnChange = [&](bool v) { changes.push_back(v); };
  }
  Frames(1);
  EXPECT_TRUE(toggle->IsOn());
  // Goes through the button and not the toggle's method, which proves that the widget hooked
  // itself up to the Button beside it.
  toggle->m_myBtn->onClick.Invoke();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DataToogleMusic", -1), 0);
  toggle->OnClick();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DataToogleMusic", -1), 1);
  // Two entries for two clicks: reading the first state at start does not report a change.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, AlignIconByTextPlacesTheIconAfterTheText) {
  // The last text is split into two literals because a hex escape takes in every hex digit that
  // follows, so the 5 would become part of the final byte.
  struct Case {
    std::string text;
    float x;
  };
  // 16-bit units: a character outside the basic plane counts two.
  const Case cases[] = {{"12345", 70.f}, {"", 10.f}, {"1.5K", 58.f}, {"\xF0\x9F\x92\xB0" "5", 46.f}};
  // The icon's x is _offsetStart + _spaceOneText * length: "12345" gives 10 + 5 * 12 = 70, an
  // empty text 10, "1.5K" 58, and the pair-counted character plus "5" gives 10 + 3 * 12 = 46. The
  // y of 7 and z of 2 must survive each change.
  auto* align = Element<AlignIconByText>("Earning");
  align->_tmp = align->gameObject()->AddComponent<engine::ui::Label>();
  auto* icon = engine::ui::RectTransform::Create("Coin", align->transform());
  icon->SetLocalPosition({0.f, 7.f, 2.f});
  align->_icon = icon;
  align->_offsetStart = 10.f;
  align->_spaceOneText = 12.f;
  for (const auto& c : cases) {
    align->SetText(c.text);
    EXPECT_EQ(align->_tmp->text(), c.text);
    EXPECT_FLOAT_EQ(icon->localPosition().x, c.x) << c.text;
    EXPECT_FLOAT_EQ(icon->localPosition().y, 7.f);
    EXPECT_FLOAT_EQ(icon->localPosition().z, 2.f);
  }
}

TEST_F(Widgets, AnimTextCyclesAndWraps) {
  AnimText* anim;
  engine::ui::Label* label;
  {
    engine::BuildScope scope;
    label = Element<engine::ui::Label>("Loading");
    anim = label->gameObject()->AddComponent<AnimText>();
    anim->_tmp = label;
    anim->_contents = {".", "..", "..."};
    anim->_time = 0.1f;
  }
  std::vector<std::string> seen;
  // Five reads over three contents, one step apart, so the fourth and fifth show the wrap back to
  // the first two.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(label->text());
    Seconds(0.1f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "...", ".", ".."}));
}

TEST_F(Widgets, AnimTextWithNoContentsLeavesTheLabel) {
  engine::ui::Label* label;
  {
    engine::BuildScope scope;
    label = Element<engine::ui::Label>("Empty");
    label->SetText("kept");
    // _contents stays empty, which leaves no valid index to show, so the text set before must
    // remain.
    label->gameObject()->AddComponent<AnimText>()->_tmp = label;
  }
  Seconds(0.5f);
  EXPECT_EQ(label->text(), "kept");
}

TEST_F(Widgets, ScaleLoopStopsForGoodWhenACycleEndsWhileOff) {
  EffectScaleButton* pulse;
  {
    engine::BuildScope scope;
    pulse = Element<EffectScaleButton>("Start");
    pulse->_time = 0.5f;
  }
  // Half way through the first 0.5 s growth. The object is then switched off for 0.5 s, so that
  // growth ends while it is off.
  Seconds(0.25f);
  EXPECT_GT(pulse->transform()->localScale().x, 1.f);
  pulse->gameObject()->SetActive(false);
  Seconds(0.5f);
  pulse->gameObject()->SetActive(true);
  Seconds(2.f);
  // The growth still ran to its end at 1.05, but no shrinking followed, and switching the object
  // on again does not restart the loop.
  EXPECT_FALSE(engine::tween::TweenManager::I().IsTweening(pulse->transform()));
  ExpectNear(pulse->transform()->localScale(), Vector3{1.05f});
}

TEST_F(Widgets, MoveLoopGoesBackAndForth) {
  EffMoveButton* glide;
  {
    engine::BuildScope scope;
    glide = Element<EffMoveButton>("Hand");
    glide->_posStart = {0.f, 0.f, 0.f};
    glide->_posEnd = {100.f, 0.f, 0.f};
    glide->_timeMove = 0.5f;
  }
  auto* rt = static_cast<engine::ui::RectTransform*>(glide->transform());
  // Each leg takes 0.5 s, so the reads at 0.55, 1.05 and 1.55 s fall just after a turn. At an even
  // pace 0.05 s covers 10 of the 100 units, which the tolerance of 12 allows for.
  Seconds(0.55f);
  EXPECT_NEAR(rt->anchoredPosition().x, 100.f, 12.f);
  Seconds(0.5f);
  EXPECT_NEAR(rt->anchoredPosition().x, 0.f, 12.f);
  Seconds(0.5f);
  EXPECT_NEAR(rt->anchoredPosition().x, 100.f, 12.f);
}

TEST_F(Widgets, HyperlinksOpenOnlyAllowedSchemes) {
  engine::ui::Label* label;
  {
    engine::BuildScope scope;
    auto* canvas = engine::ui::Canvas::Create("Canvas");
    label = Element<engine::ui::Label>("Policy", canvas->transform());
    label->rectTransform()->SetSizeDelta({1000.f, 100.f});
    label->SetText("<link=\"https://example.org/privacy\">Privacy</link> <link=\"file:///etc/passwd\">Files</link>");
    label->gameObject()->AddComponent<OpenHyperlinks>();
  }
  Frames(1);
  // Finds the first glyph of a link and returns a screen point inside it: half its advance across
  // and 0.3 of its size from the baseline. Links are numbered from 0 in text order.
  auto centreOfLink = [&](int link) {
    for (const auto& g : label->layout().glyphs)
      if (g.link == link) return label->rectTransform()->LocalToScreen({g.x + g.advance * 0.5f, g.baseline + g.size * 0.3f});
    // ASSERT needs a function that returns void, so the lambda records the failure and returns a
    // fallback point.
    ADD_FAILURE() << "no glyph of link " << link;
    return engine::Vector2{0.f, 0.f};
  };
  auto* links = label->GetComponent<OpenHyperlinks>();
  // The clicks go straight to the handler: one on the https link, one on the file link and one in
  // the corner, off both. Only the first may leave an entry.
  engine::ui::PointerEventData e;
  e.position = centreOfLink(0);
  links->OnPointerClick(e);
  e.position = centreOfLink(1);
  links->OnPointerClick(e);
  e.position = {1.f, 1.f};
  links->OnPointerClick(e);
  EXPECT_EQ(engine::Application::openedURLs(), (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
