// Scenery animators and the curve they sample.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/AnimationCurve.h"
#include "game/play/AutoRotate.h"
#include "game/play/CloudColor.h"
#include "game/play/CloudMoving.h"
#include "game/play/CloudScale.h"
#include "game/play/CoppyPastePosRot.h"
#include "game/play/FollowObject.h"
#include "game/play/FrameByFrameSprite.h"
#include "game/play/HideByTime.h"
#include "game/play/Sway.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::AnimationCurve;
using game::CurveWrap;
using game::Keyframe;

// Compares axis by axis, so a failure names the component that is off. The default tolerance of
// 1e-4 leaves room for rounding in positions built up over several frames.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Colours get a tolerance ten times tighter than vectors; alpha is checked along with the three
// colour channels.
void ExpectNear(Color a, Color b, float eps = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, eps);
  EXPECT_NEAR(a.g, b.g, eps);
  EXPECT_NEAR(a.b, b.b, eps);
  EXPECT_NEAR(a.a, b.a, eps);
}

// Each row samples one curve at one time. Keyframe fields run time, value, in tangent, out
// tangent, so the hump leaves 0 with slope 1 and arrives at 1 with slope -1. With both values at 0
// the tangents alone lift the middle: 0.125 x 1 + (-0.125) x (-1) = 0.25.
TEST(AnimationCurveTest, HermiteSegmentsWrapModesAndDegenerateCurves) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve hump({{0.f, 0.f, 0.f, 1.f}, {1.f, 0.f, -1.f, 0.f}});
  AnimationCurve loop = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  loop.postWrapMode = CurveWrap::Loop;
  AnimationCurve pingPong = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  pingPong.postWrapMode = CurveWrap::PingPong;
  pingPong.preWrapMode = CurveWrap::PingPong;
  struct Case {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
  };
  // Ease in-out has flat tangents, so it follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625. Past the end, 1.25 becomes 0.25 under Loop, but is mirrored to 2 - 1.25 = 0.75 under
  // PingPong. A row without a wrap mode holds the nearest end key.
  const Case cases[] = {
      {"linear midpoint", AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f), 0.5f, 1.f},
      {"linear past the end holds the last key", AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f), 1.25f, 2.f},
      {"linear before the start holds the first key", AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f), -1.f, 0.f},
      {"ease in-out, quarter", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f, 0.15625f},
      {"tangents shape a hump", hump, 0.5f, 0.25f},
      {"pulse peaks halfway", AnimationCurve::Pulse(2.f), 0.5f, 2.f},
      {"pulse ends at 0", AnimationCurve::Pulse(2.f), 1.f, 0.f},
      {"loop past 1", loop, 1.25f, 0.25f},
      {"ping-pong past 1", pingPong, 1.25f, 0.75f},
      {"ping-pong before 0", pingPong, -0.25f, 0.25f},
      {"infinite tangent is a step", AnimationCurve({{0.f, 3.f, 0.f, inf}, {1.f, 5.f, 0.f, 0.f}}), 0.9f, 3.f},
      {"empty curve", AnimationCurve(), 0.5f, 0.f},
      {"single key", AnimationCurve({{0.3f, 7.f, 0.f, 0.f}}), 2.f, 7.f},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
  // which row failed.
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

// Keys go in out of order, and 0.5 is added twice. The second one takes the place of the first,
// which is why four calls leave three keys, sorted 0, 0.5, 1.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesASameTimeKey) {
  AnimationCurve c;
  c.AddKey(1.f, 10.f);
  c.AddKey(0.f, 0.f);
  c.AddKey(0.5f, 4.f);
  c.AddKey(0.5f, 5.f);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[1].value, 5.f);
  EXPECT_EQ(c.keys()[2].time, 1.f);
  // (10 - 0) / (1 - 0) = 10; the key's own value of 5 does not enter into it.
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 10.f);  // smooth: slope of its neighbours
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5.f);
}

// Each test builds one decorated object with Make, advances the engine by known frame times with
// Step, and reads the animator's fields and the object's transform or sprite.
class SceneryAnimatorTest : public enginetest::EngineTest {
 protected:
  // The object is configured while the BuildScope is still open, and the scope closes on return.
  // Tests depend on that order: flags such as m_playOnAwake and components added inside configure
  // must be in place before the animator wakes. go is assigned before configure runs, so the
  // caller's pointer is already valid there.
  template <class T>
  T* Make(engine::GameObject*& go, auto&& configure) {
    engine::BuildScope scope;
    go = engine::GameObject::Create("Deco");
    T* c = go->AddComponent<T>();
    configure(go, c);
    return c;
  }
  // Runs n frames of the same length, n x dt seconds in all. Steps of 0.25 and 0.5 are exact in
  // binary, so their sums hit whole seconds without drift.
  static void Step(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(dt);
  }
};

// The colour is base + (punch - base) x curve. After a quarter second, red is 0.2 + 0.8 x 0.25 =
// 0.4 and alpha is 0.8 - 0.8 x 0.25 = 0.6.
TEST_F(SceneryAnimatorTest, CloudColorPulsesTowardsThePunchAndEndsOnItsBaseColour) {
  engine::GameObject* go = nullptr;
  const Color base{0.2f, 0.4f, 0.6f, 0.8f}, punch{1.f, 1.f, 1.f, 0.f};
  engine::SpriteRenderer* sr = nullptr;
  auto* cc = Make<game::CloudColor>(go, [&](engine::GameObject* g, game::CloudColor* c) {
    sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetColor(base);
    c->m_animCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    c->m_animTime = 1.f;
    c->m_punchValue = punch;
    c->m_playOnAwake = true;
  });
  // The renderer was added after the animator, inside configure, and is still found.
  EXPECT_EQ(cc->m_render.Get(), sr);
  Step(0.25f);
  EXPECT_NEAR(sr->color().r, 0.4f, 1e-5f);
  EXPECT_NEAR(sr->color().a, 0.6f, 1e-5f);  // every channel moves with the same share
  // The timer now stands at exactly 1, the full length. That frame still shows the punch colour
  // and counts as playing; it takes one more frame to finish and put the base colour back.
  Step(0.25f, 3);
  ExpectNear(sr->color(), punch);
  EXPECT_TRUE(cc->m_isPlaying);
  Step(0.25f);
  EXPECT_FALSE(cc->m_isPlaying);
  EXPECT_EQ(sr->color(), base);

  // Stopping halfway restores the base colour at once, with no further frame needed.
  cc->Play();
  Step(0.25f, 2);
  cc->Stop();
  EXPECT_EQ(sr->color(), base);
  EXPECT_FALSE(cc->m_isPlaying);
}

// Unlike the colour animator, a finished run does not return to where it began: the curve ends at
// 0.5, so the scale stays at 2 + 1 x 0.5 = 2.5, 2 + 2 x 0.5 = 3 and 2 + 0 = 2.
TEST_F(SceneryAnimatorTest, CloudScaleEndsOnItsScalePlusPunchTimesTheCurveAtOne) {
  engine::GameObject* go = nullptr;
  auto* cs = Make<game::CloudScale>(go, [](engine::GameObject* g, game::CloudScale* c) {
    g->transform()->SetLocalScale({2.f, 2.f, 2.f});
    c->m_animCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 0.5f);
    c->m_animTime = 1.f;
    c->m_punchValue = {1.f, 2.f, 0.f};
    c->m_playOnAwake = true;
  });
  EXPECT_EQ(cs->m_scale, Vector3(2.f));
  Step(0.25f, 10);
  EXPECT_FALSE(cs->m_isPlaying);
  ExpectNear(go->transform()->localScale(), {2.5f, 3.f, 2.f});

  cs->Play();  // takes the present scale as its own
  EXPECT_EQ(cs->m_scale, Vector3(2.5f, 3.f, 2.f));
  Step(0.25f);
  // Stop goes back to the scale that Play took, without adding the punch, so a run cut short
  // leaves no trace.
  cs->Stop();
  ExpectNear(go->transform()->localScale(), {2.5f, 3.f, 2.f});
}

TEST_F(SceneryAnimatorTest, ALoopCarriesItsOvershootAndSamplesPastOne) {
  engine::GameObject* go = nullptr;
  auto* cm = Make<game::CloudMoving>(go, [](engine::GameObject* g, game::CloudMoving* c) {
    g->transform()->SetLocalPosition({0.f, 0.f, 5.f});
    c->m_animTime = 0.6f;
    c->m_start = {0.f, 0.f, 0.f};
    // The stop's z is far from the object's own 5, so a write to z would show up in the position
    // checks.
    c->m_stop = {4.f, 2.f, 100.f};
    c->m_moveCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    c->m_moveCurve.postWrapMode = CurveWrap::Loop;  // shows where past 1 lands
    c->m_playOnAwake = true;
    c->m_loop = true;
  });
  // 0.75 / 0.6 = 1.25, which the Loop curve maps to 0.25: x = 4 x 0.25 = 1 and y = 2 x 0.25 = 0.5.
  Step(0.25f, 3);  // timer 0.75: t = 1.25, not clamped
  EXPECT_NEAR(cm->m_timer, 0.75f, 1e-6f);
  ExpectNear(go->transform()->localPosition(), {1.f, 0.5f, 5.f});  // z is left alone
  // The wrapping frame takes the length off without adding its own time: 0.75 - 0.6 = 0.15. Since
  // 0.15 / 0.6 is again 0.25, the object is expected at the same place. The next frame adds 0.25
  // as usual and gives 0.4.
  Step(0.25f);  // the cycle ends: the overshoot starts the next one
  EXPECT_NEAR(cm->m_timer, 0.15f, 1e-6f);
  ExpectNear(go->transform()->localPosition(), {1.f, 0.5f, 5.f});
  Step(0.25f);
  EXPECT_NEAR(cm->m_timer, 0.4f, 1e-6f);
  EXPECT_TRUE(cm->IsPlaying());
}

TEST_F(SceneryAnimatorTest, AnimatorsWaitForPlayWithoutTheStartFlag) {
  engine::GameObject* go = nullptr;
  auto* cm = Make<game::CloudMoving>(go, [](engine::GameObject* g, game::CloudMoving* c) {
    g->transform()->SetLocalPosition({9.f, 9.f, 9.f});
    c->m_stop = {1.f, 1.f, 1.f};
    c->m_moveCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  });
  Step(0.25f, 4);
  ExpectNear(go->transform()->localPosition(), {9.f, 9.f, 9.f});
  // Starting by hand plays a single pass, as m_loop was not set. It ends on the stop's x and y,
  // with z still at 9.
  cm->SetIsPlaying(true);
  Step(0.25f, 10);
  EXPECT_FALSE(cm->IsPlaying());
  ExpectNear(go->transform()->localPosition(), {1.f, 1.f, 9.f});
}

TEST_F(SceneryAnimatorTest, AutoRotateTurnsInLocalSpaceByFrameTime) {
  engine::GameObject* go = nullptr;
  Make<game::AutoRotate>(go, [](engine::GameObject* g, game::AutoRotate* c) {
    g->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});  // local y now points along world -z
    c->_dir = {0.f, 2.f, 0.f};
    c->_speed = 22.5f;
  });
  Step(0.5f, 2);  // 2 x 22.5 x 1 s = 45 degrees about the local y axis
  // The turn stands on the right of the product, so it is made about the object's own axis. The 90
  // degree tilt puts forward along the world y axis, where a turn about world y would not move it;
  // the check therefore tells the two spaces apart.
  const Vector3 expected = engine::quat::Euler(90.f, 0.f, 0.f) * engine::quat::AngleAxis(45.f, engine::vec3::up) *
                           engine::vec3::forward;
  ExpectNear(go->transform()->forward(), expected);
}

// A quarter period in, a swing is at its full angle and bob; a whole period brings it back to its
// rest pose, also after a long session.
TEST_F(SceneryAnimatorTest, SwayRocksAndBobsAboutItsRestPose) {
  engine::GameObject* go = nullptr;
  Make<game::Sway>(go, [](engine::GameObject* g, game::Sway* c) {
    g->transform()->SetLocalPosition({1.f, 2.f, 3.f});
    g->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f});
    c->m_angle = 10.f;
    c->m_bob = 0.5f;
    c->m_period = 4.f;
  });
  // One second of a 4 s period is the quarter where the sine is 1, so y is 2 + 0.5 x 1 = 2.5.
  Step(0.5f, 2);
  ExpectNear(go->transform()->localPosition(), {1.f, 2.5f, 3.f});
  const engine::Quaternion full = engine::quat::Euler({0.f, 30.f, 0.f}) * engine::quat::Euler({0.f, 0.f, 10.f});
  // Comparing the rotated up vector avoids a false mismatch, since a quaternion and its negative
  // are the same rotation.
  ExpectNear(go->transform()->localRotation() * engine::vec3::up, full * engine::vec3::up);
  Step(0.5f, 6);  // a whole period
  ExpectNear(go->transform()->localPosition(), {1.f, 2.f, 3.f});
  Step(0.5f, 8 * 1000);  // a thousand periods on
  ExpectNear(go->transform()->localPosition(), {1.f, 2.f, 3.f}, 1e-3f);
}

// With no wait time the index moves on at each physics step before the sprite is shown, so f1
// comes first, not f0. After f2 the index wraps to 0.
TEST_F(SceneryAnimatorTest, FlipBookAdvancesOnPhysicsStepsAndWraps) {
  engine::GameObject* go = nullptr;
  std::vector<engine::SpritePtr> sprites;
  for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Make(nullptr, "f" + std::to_string(i)));
  engine::SpriteRenderer* sr = nullptr;
  auto* fb = Make<game::FrameByFrameSprite>(go, [&](engine::GameObject* g, game::FrameByFrameSprite* c) {
    sr = g->AddComponent<engine::SpriteRenderer>();
    c->m_timeWait = 0.f;
    c->m_sprites = sprites;
  });
  EXPECT_EQ(fb->Renderer(), sr);
  const char* expected[] = {"f1", "f2", "f0", "f1"};
  for (const char* name : expected) {
    Step(engine::Time::fixedDeltaTime());  // one physics step a frame
    ASSERT_NE(sr->sprite(), nullptr);
    EXPECT_EQ(sr->sprite()->name, name);
  }
  EXPECT_EQ(fb->m_index, 1);

  fb->m_sprites.clear();  // nothing to show: no crash, nothing shown
  Step(engine::Time::fixedDeltaTime(), 3);
  EXPECT_EQ(fb->m_index, 0);
}

// Each frame halves what is left of the gap: x goes 0, 2, 3 and y goes 0, 4, 6. The target's z of
// 3 is ignored, and z closes on 0 instead: 2, 1, 0.5.
TEST_F(SceneryAnimatorTest, FollowObjectClosesItsShareOfTheGapOnTheZeroPlane) {
  auto* target = engine::GameObject::Create("Leader");
  target->transform()->SetPosition({4.f, 8.f, 3.f});
  engine::GameObject* go = nullptr;
  auto* f = Make<game::FollowObject>(go, [&](engine::GameObject* g, game::FollowObject* c) {
    g->transform()->SetPosition({0.f, 0.f, 2.f});
    c->_target = target->transform();
    c->_valueLerp = 0.5f;
  });
  Step(1.f / 60.f);
  ExpectNear(go->transform()->position(), {2.f, 4.f, 1.f});
  Step(0.5f);  // per frame, whatever the frame time
  ExpectNear(go->transform()->position(), {3.f, 6.f, 0.5f});
  f->_valueLerp = 1.f;
  Step(1.f / 60.f);
  ExpectNear(go->transform()->position(), {4.f, 8.f, 0.f});
  engine::Object::Destroy(target);
  Step(1.f / 60.f, 2);  // a lost target leaves it where it is
  ExpectNear(go->transform()->position(), {4.f, 8.f, 0.f});
}

// Time runs to 0.9 s, then 1.1 s, on either side of the 1 s limit. Showing the object again does
// not restart the countdown.
TEST_F(SceneryAnimatorTest, HideByTimeHidesOnceOnly) {
  engine::GameObject* go = nullptr;
  Make<game::HideByTime>(go, [](engine::GameObject*, game::HideByTime* c) { c->_timeHide = 1.f; });
  Seconds(0.9f);
  EXPECT_TRUE(go->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(go->activeSelf());
  go->SetActive(true);
  Seconds(3.f);
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(SceneryAnimatorTest, CopyAndPasteALocalPlacement) {
  engine::GameObject* go = nullptr;
  auto* cp = Make<game::CoppyPastePosRot>(go, [](engine::GameObject*, game::CoppyPastePosRot*) {});
  go->transform()->SetLocalPosition({1.f, 2.f, 3.f});
  go->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f});
  cp->Coppy();
  // Clearing the placement in between makes sure the values read below come from Paste.
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalEulerAngles({});
  cp->Paste();
  ExpectNear(go->transform()->localPosition(), {1.f, 2.f, 3.f});
  EXPECT_NEAR(go->transform()->localEulerAngles().y, 30.f, 1e-3f);
}

}  // namespace
