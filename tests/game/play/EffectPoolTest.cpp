// Effect pools: building from the authored entries, playing, growing, timed hides; the combo text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameConfig.h"
#include "game/play/EffectController.h"
#include "game/play/EffectObject.h"
#include "game/play/EffectTextCombo.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using game::EffectController;
using game::EffectObject;
using game::TypeEffect;

// The object is handed over inactive, because an active member counts as in use. The lambda copies
// name, type and count, since it can run after this function has returned.
std::shared_ptr<const engine::Prefab> EffectPrefab(std::string name, TypeEffect type, int count) {
  return engine::Prefab::Make(name, [name, type, count](engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* fx = go->AddComponent<EffectObject>();
    fx->_type = type;
    fx->_countInit = count;
    go->SetActive(false);
    return go;
  });
}

struct Entry {
  const char* name;
  TypeEffect type;
  int count;
};

class EffectPoolTest : public enginetest::EngineTest {
 protected:
  // Each entry is instantiated under the controller and listed in _effects while the build scope
  // is still open, so the list is complete when the scope ends.
  EffectController* Build(const std::vector<Entry>& entries) {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("Effects");
    auto* ctrl = go->AddComponent<EffectController>();
    for (const auto& e : entries) {
      auto* obj = engine::Instantiate(EffectPrefab(e.name, e.type, e.count), go->transform());
      ctrl->_effects.emplace_back(obj->GetComponent<EffectObject>());
    }
    return ctrl;
  }
  static std::vector<std::string> Names(EffectController* c, TypeEffect type) {
    std::vector<std::string> out;
    // A pooled member can have been destroyed, so its name is read only while the reference still
    // holds.
    for (const auto& m : c->_mapper[type]) out.push_back(m ? m->gameObject()->name() : "<gone>");
    return out;
  }
};

// An entry with count n gives n - 1 copies, and the first entry of a kind joins the pool itself.
// So screw with 3 is the entry and two copies. glowB is not the first and has count 1, so it adds
// nothing; winB is not the first either, but its count of 3 puts two copies behind winA.
TEST_F(EffectPoolTest, PoolsHoldTheFirstEntryOfAKindAndTheCopiesOfAll) {
  auto* c = Build({{"screw", TypeEffect::Eff_Screw, 3},
                   {"glowA", TypeEffect::Eff_Circle_Glow, 1},
                   {"glowB", TypeEffect::Eff_Circle_Glow, 1},
                   {"winA", TypeEffect::Eff_Win, 1},
                   {"winB", TypeEffect::Eff_Win, 3}});
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(c, TypeEffect::Eff_Screw), (V{"screw", "screw", "screw"}));
  EXPECT_EQ(Names(c, TypeEffect::Eff_Circle_Glow), (V{"glowA"}));
  EXPECT_EQ(Names(c, TypeEffect::Eff_Win), (V{"winA", "winB", "winB"}));
  EXPECT_EQ(c->PoolSize(TypeEffect::Eff_Circle_Glow_End), 0);
  for (const auto& m : c->_mapper[TypeEffect::Eff_Screw]) {
    EXPECT_FALSE(m->getAction());
    EXPECT_EQ(m->transform()->parent(), c->transform());
  }
}

TEST_F(EffectPoolTest, PlayTakesTheFirstFreeMemberAndPlacesIt) {
  auto* c = Build({{"screw", TypeEffect::Eff_Screw, 2}});
  auto* a = c->PlayEffect(TypeEffect::Eff_Screw, {1.f, 2.f, 3.f}, Vector3{0.f, 90.f, 0.f}, 0.f);
  // A time of 0 starts no timer, so the first member is still in use and this call has to take the
  // other one.
  auto* b = c->PlayEffect(TypeEffect::Eff_Screw, {4.f, 5.f, 6.f}, Vector3{0.f, 0.f, 0.f}, 0.f);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c->_mapper[TypeEffect::Eff_Screw][0]->gameObject());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_NEAR(a->transform()->position().y, 2.f, 1e-5f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90.f, 1e-3f);
  // Whoever deactivates a member frees it.
  a->SetActive(false);
  // Whether a member is free is read from its active state, so no call back to the pool is needed;
  // the freed member is taken again and the size stays 2.
  EXPECT_EQ(c->PlayEffect(TypeEffect::Eff_Screw, {}, Vector3{}, 0.f), a);
  EXPECT_EQ(c->PoolSize(TypeEffect::Eff_Screw), 2);
}

TEST_F(EffectPoolTest, AnExhaustedPoolWarnsAndGrowsByOne) {
  auto* c = Build({{"win", TypeEffect::Eff_Win, 1}});
  // The capture starts after the pool is built, so it holds only what playing logs. The first play
  // finds the one member free and must not warn.
  engine::LogCapture log;
  auto* first = c->PlayEffect(TypeEffect::Eff_Win, {}, Vector3{}, 0.f);
  EXPECT_EQ(log.Count("PLEASE ADD MORE POOL: "), 0u);
  auto* grown = c->PlayEffect(TypeEffect::Eff_Win, {0.f, 1.f, 0.f}, Vector3{}, 0.f);
  EXPECT_TRUE(log.Contains("PLEASE ADD MORE POOL: Eff_Win", engine::LogLevel::Warning));
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, first);
  EXPECT_TRUE(grown->activeSelf());
  EXPECT_NEAR(grown->transform()->position().y, 1.f, 1e-5f);
  EXPECT_EQ(grown->transform()->parent(), c->transform());
  EXPECT_EQ(c->PoolSize(TypeEffect::Eff_Win), 2);
  // The pool keeps the new member.
  grown->SetActive(false);
  // The first member is still active, so only the new one can answer without growing the pool
  // again.
  EXPECT_EQ(c->PlayEffect(TypeEffect::Eff_Win, {}, Vector3{}, 0.f), grown);
  EXPECT_EQ(c->PoolSize(TypeEffect::Eff_Win), 2);
}

TEST_F(EffectPoolTest, TimedHidesAndTheUntimedEffectThatStays) {
  auto* c = Build({{"end", TypeEffect::Eff_Circle_Glow_End, 1}, {"screw", TypeEffect::Eff_Screw, 1}});
  auto* timed = c->PlayEffect(TypeEffect::Eff_Circle_Glow_End, {}, Vector3{}, 1.f);
  auto* kept = c->PlayEffect(TypeEffect::Eff_Screw, {}, Vector3{}, 0.f);
  // One second is 60 frames: at 59 the effect is still on, and the two frames after that go past
  // the end.
  Frames(59);
  EXPECT_TRUE(timed->activeSelf());
  Frames(2);
  EXPECT_FALSE(timed->activeSelf());
  Seconds(10.f);
  EXPECT_TRUE(kept->activeSelf());
}

TEST_F(EffectPoolTest, AnOldTimerHidesAMemberReplayedMeanwhile) {
  auto* c = Build({{"end", TypeEffect::Eff_Circle_Glow_End, 1}});
  auto* fx = c->PlayEffect(TypeEffect::Eff_Circle_Glow_End, {}, Vector3{}, 1.f);
  // The first showing's timer falls due at 1 s. The member is freed at 0.5 s and played again
  // without a time, but the timer acts on the object and not on one showing, so at 1.1 s it is off
  // again. Whoever replays a timed member early cannot count on the new showing to last.
  Seconds(0.5f);
  fx->SetActive(false);
  EXPECT_EQ(c->PlayEffect(TypeEffect::Eff_Circle_Glow_End, {}, Vector3{}, 0.f), fx);
  Seconds(0.6f);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(EffectPoolTest, QuaternionRotationMatchesEulerAngles) {
  auto* c = Build({{"win", TypeEffect::Eff_Win, 1}});
  auto* fx = c->PlayEffect(TypeEffect::Eff_Win, {}, engine::quat::Euler(30.f, 45.f, 0.f), 0.f);
  // The angle between the rotations is compared, because q and -q differ in every component and
  // are still the same rotation.
  EXPECT_LT(engine::quat::Angle(fx->transform()->rotation(), engine::quat::Euler(30.f, 45.f, 0.f)), 0.01f);
}

TEST_F(EffectPoolTest, AKindWithoutEntriesGivesNothing) {
  auto* c = Build({{"win", TypeEffect::Eff_Win, 1}});
  engine::LogCapture log;
  // A caller has to be ready for null: a kind with no entry has nothing to copy, so its pool
  // cannot grow.
  EXPECT_EQ(c->PlayEffect(TypeEffect::Eff_Screw, {}, Vector3{}, 0.f), nullptr);
  EXPECT_EQ(log.Count("No effect entry"), 1u);
}

// A flash drawn nearer the camera by its pull and shrunk to keep its size on screen: it stays on the
// line of sight through the point it was played at, also while the camera moves, and each showing
// scales from the authored sizes (never from the last showing's).
TEST_F(EffectPoolTest, APulledEffectKeepsItsPlaceAndSizeOnScreen) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<engine::Camera>();
  camGo->transform()->SetPosition({0.f, 0.f, -4.f});
  EffectController* ctrl = nullptr;
  {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("Effects");
    ctrl = go->AddComponent<EffectController>();
    auto prefab = engine::Prefab::Make("end", [](engine::Transform* parent) {
      auto* fx = engine::GameObject::Create("end", parent);
      auto* obj = fx->AddComponent<EffectObject>();
      obj->_type = TypeEffect::Eff_Circle_Glow_End;
      obj->_towardCamera = 1.f;
      auto* ring = engine::GameObject::Create("Ring", fx->transform())->AddComponent<engine::ParticleSystem>();
      // The ring's particles move with the effect while the motes stay in the world, so the pull
      // has to treat their speeds differently.
      ring->worldSpace = false;
      ring->startSize = 0.4f;
      ring->startSpeed = 2.f;
      auto* motes = engine::GameObject::Create("Motes", fx->transform())->AddComponent<engine::ParticleSystem>();
      motes->startSize = 0.1f;
      motes->startSpeed = 2.f;
      fx->SetActive(false);
      return fx;
    });
    ctrl->_effects.emplace_back(engine::Instantiate(prefab, go->transform())->GetComponent<EffectObject>());
  }

  // The second round shows that nothing builds up: scaled from the last showing, the ring's size
  // would be 0.4 × 0.75 × 0.75 = 0.225 instead of 0.3.
  for (int showing = 0; showing < 2; ++showing) {
    auto* fx = ctrl->PlayEffect(TypeEffect::Eff_Circle_Glow_End, {0.f, 0.f, 0.f}, Vector3{}, 0.f);
    ASSERT_NE(fx, nullptr);
    // The camera is 4 away and the pull is 1, so the effect sits at 3 of 4 units and is scaled by
    // 3/4. That scale already slows the ring's local particles, so their startSpeed stays 2; the
    // motes do not get it and have 2 × 0.75 = 1.5 written in.
    EXPECT_NEAR(fx->transform()->position().z, -1.f, 1e-5f) << "showing " << showing;
    auto systems = fx->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_NEAR(systems[0]->startSize, 0.3f, 1e-5f) << "3/4 of the way, 3/4 of the size";
    EXPECT_NEAR(systems[0]->startSpeed, 2.f, 1e-5f) << "moving with the effect, scaled with it";
    EXPECT_NEAR(systems[1]->startSize, 0.075f, 1e-5f);
    EXPECT_NEAR(systems[1]->startSpeed, 1.5f, 1e-5f) << "left in the world, slowed by the same ratio";
    EXPECT_NEAR(fx->transform()->localScale().x, 0.75f, 1e-5f);
    fx->SetActive(false);
  }

  // Played without a timer, this showing stays on, so the frames that follow can move it with the
  // camera.
  auto* fx = ctrl->PlayEffect(TypeEffect::Eff_Circle_Glow_End, {0.f, 0.f, 0.f}, Vector3{}, 0.f);
  camGo->transform()->SetPosition({4.f, 0.f, 0.f});
  Frames(1);
  EXPECT_NEAR(fx->transform()->position().x, 1.f, 1e-5f) << "it follows the camera round";
  EXPECT_NEAR(fx->transform()->position().z, 0.f, 1e-5f);
  // A camera nearer than twice the pull: half way, no further.
  camGo->transform()->SetPosition({0.f, 0.f, -1.f});
  Frames(1);
  // The shift is the smaller of the pull and half the distance, here min(1, 0.5) = 0.5. The full
  // pull of 1 would put the effect right in the camera.
  EXPECT_NEAR(fx->transform()->position().z, -0.5f, 1e-5f);
}

class ComboTextTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The widget is not handed its texts and colours; Show takes them from this config by kind, so
    // the entries must be there first.
    auto* config = engine::GameObject::Create("Config")->AddComponent<game::GameConfig>();
    config->_comboConfigs = {{"Good", game::TypeCombo::Good, {}, kGood, "combo_good", {}},
                             {"Perfect", game::TypeCombo::Perfect, {}, kPerfect, "combo_perfect", {}}};
    auto* canvas = engine::ui::Canvas::Create("HUD");
    combo = game::EffectTextCombo::Create(canvas->transform());
    combo->_posShow = {0.f, 100.f, 0.f};
    combo->_posHide = {0.f, 300.f, 0.f};
  }
  float LabelAlpha() const { return combo->_tmpCombo->color().a; }
  float IconAlpha() const { return combo->_imgCombo->alpha(); }

  static constexpr engine::Color kGood{1.f, 0.9f, 0.2f, 1.f};
  static constexpr engine::Color kPerfect{0.4f, 0.9f, 0.7f, 1.f};
  game::EffectTextCombo* combo = nullptr;
};

TEST_F(ComboTextTest, FadesInHoldsFadesOutAndVanishesWhileDrifting) {
  EXPECT_FALSE(combo->gameObject()->activeSelf());
  combo->Show(game::TypeCombo::Good);
  EXPECT_TRUE(combo->gameObject()->activeSelf());
  EXPECT_EQ(combo->_tmpCombo->text(), "Good");
  EXPECT_NE(combo->_imgCombo->sprite(), nullptr);
  EXPECT_EQ(combo->_tmpCombo->color(), kGood.WithAlpha(0.f));
  EXPECT_EQ(IconAlpha(), 0.f);
  EXPECT_EQ(combo->_rectTransform->anchoredPosition().y, 100.f);

  // The showing fades in until 0.25 s, holds, fades out from about 0.5 s to 0.75 s and is switched
  // off at 1 s; the frame counts below sample each stretch.
  Frames(15);  // 0.25 s
  EXPECT_FLOAT_EQ(IconAlpha(), 1.f);
  EXPECT_FLOAT_EQ(LabelAlpha(), 1.f);
  EXPECT_EQ(combo->_tmpCombo->color().r, kGood.r);
  Frames(15);  // 0.5 s: holding
  EXPECT_NEAR(LabelAlpha(), 1.f, 1e-4f);
  const float y = combo->_rectTransform->anchoredPosition().y;
  EXPECT_GT(y, 100.f);
  EXPECT_LT(y, 300.f);
  // Frame 38, about 0.63 s, lies inside the fade, where label and icon have to keep the same
  // alpha.
  Frames(8);
  EXPECT_GT(LabelAlpha(), 0.f);
  EXPECT_LT(LabelAlpha(), 1.f);
  EXPECT_FLOAT_EQ(LabelAlpha(), IconAlpha());
  Frames(8);  // past 0.75 s
  EXPECT_FLOAT_EQ(LabelAlpha(), 0.f);
  EXPECT_TRUE(combo->gameObject()->activeSelf());
  Frames(15);  // past 1 s
  EXPECT_FALSE(combo->gameObject()->activeSelf());
  EXPECT_FALSE(combo->_isShow);
  EXPECT_EQ(combo->_rectTransform->anchoredPosition().y, 300.f);
}

TEST_F(ComboTextTest, AComboJudgedWhileShowingIsNotShown) {
  combo->Show(game::TypeCombo::Good);
  Frames(20);
  const float alpha = LabelAlpha();
  combo->Show(game::TypeCombo::Perfect);
  EXPECT_EQ(combo->_tmpCombo->text(), "Good");
  EXPECT_EQ(LabelAlpha(), alpha);
  // This makes 65 frames since the first Show, so its one second is over. Had the second call
  // restarted the widget at frame 20, it would still be on until frame 80.
  Frames(45);
  EXPECT_FALSE(combo->gameObject()->activeSelf());

  combo->Show(game::TypeCombo::Perfect);  // idle again: shows
  EXPECT_EQ(combo->_tmpCombo->text(), "Perfect");
  EXPECT_EQ(combo->_tmpCombo->color(), kPerfect.WithAlpha(0.f));
}

TEST_F(ComboTextTest, AHandBuiltWidgetThatNeverWokeStillShows) {
  auto* rt = engine::ui::RectTransform::Create("Combo", combo->transform()->parent());
  // Switched off before the component is added, the object does not wake it, so Show cannot rely
  // on anything set up on waking; the label and image are assigned by hand.
  rt->gameObject()->SetActive(false);
  auto* widget = rt->gameObject()->AddComponent<game::EffectTextCombo>();
  widget->_tmpCombo = engine::ui::RectTransform::Create("T", rt)->gameObject()->AddComponent<engine::ui::Label>();
  widget->_imgCombo = engine::ui::RectTransform::Create("I", rt)->gameObject()->AddComponent<engine::ui::Image>();
  widget->Show(game::TypeCombo::Perfect);
  EXPECT_TRUE(rt->gameObject()->activeSelf());
  EXPECT_EQ(widget->_tmpCombo->text(), "Perfect");
}

}  // namespace
