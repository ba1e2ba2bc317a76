/*
 * Drives the ready-made tweens for transforms, and the general getter and setter form, through
 * simulated frames and checks where they pass and where they end. A shortcut only registers its
 * tween; the value moves when Frames or Seconds advances the engine at 60 frames a second. End
 * values are mostly compared exactly, because a finished tween must land on its target and not
 * merely near it. Shakes draw from the shared random stream, so they are seeded before being
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Shortcuts.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::tween;
using enginetest::EngineTest;

namespace {

class ShortcutsTest : public EngineTest {
 protected:
  Transform* Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
  }
  // Local positions of a shake, one per frame.
  static std::vector<Vector3> RunShake(Transform* t, float duration, bool fadeOut) {
    DOShakePosition(t, duration, Vector3{1, 2, 0}, 20, 90.f, false, fadeOut);
    std::vector<Vector3> path;
    // The added 0.5 rounds to the nearest whole frame, so a product just below 60 still gives 60
    // frames and the path includes the shake's end.
    for (int i = 0; i < static_cast<int>(duration * 60.f + 0.5f); ++i) {
      Frames(1);
      path.push_back(t->localPosition());
    }
    return path;
  }
};

TEST_F(ShortcutsTest, MovesRotationAndScaleReachTheirEnds) {
  Transform* parent = Make("parent");
  parent->SetPosition({10, 0, 0});
  Transform* t = Make("t", parent);
  DOMove(t, {0, 0, 5}, 0.5f);  // world space, under a moved parent
  DOScale(t, 3.f, 0.5f);
  const Quaternion look = quat::LookRotation({1, 0, 1});
  DORotateQuaternion(t, look, 0.5f).SetEase(Ease::OutBack);
  Seconds(0.5f);
  EXPECT_EQ(t->position(), (Vector3{0, 0, 5}));
  // The parent stands at x = 10, so world x = 0 is local x = -10.
  EXPECT_EQ(t->localPosition(), (Vector3{-10, 0, 5}));
  EXPECT_EQ(t->localScale(), vec3::one * 3.f);
  EXPECT_LT(quat::Angle(t->rotation(), look), 0.1f);

  DOLocalMove(t, {1.4f, 2.6f, 0}, 0.5f, /*snapping*/ true).SetEase(Ease::Linear);
  // Half way, where the unsnapped x would be -10 + 11.4 / 2 = -4.3. Comparing the position with
  // its own rounding shows that snapping applies during the move and not only at its end, where
  // (1.4, 2.6, 0) becomes (1, 3, 0).
  Frames(15);
  const Vector3 p = t->localPosition();
  EXPECT_EQ(p, (Vector3{std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)}));
  Frames(15);
  EXPECT_EQ(t->localPosition(), (Vector3{1, 3, 0}));
}

TEST_F(ShortcutsTest, JumpReachesItsHeightAndLandsOnTheEnd) {
  struct Row {
    int jumps;
    float power;
  };
  for (Row r : {Row{1, 1.f}, Row{2, 0.5f}}) {
    SCOPED_TRACE(r.jumps);
    Transform* t = Make("tool");
    t->SetLocalPosition({0, 1, 0});
    const Vector3 end{2, 1, 0};
    DOLocalJump(t, end, r.power, r.jumps, 1.f).SetEase(Ease::Linear);
    float top = -1.f;
    int landings = 0;  // back on the line between the hops
    float prevY = 1.f;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      const float y = t->localPosition().y;
      top = std::max(top, y);
      // Counts a landing when the height comes from above the line back to within 0.02 of it. The
      // take-off is not counted, because there the previous height is exactly 1.
      if (prevY > 1.001f && y <= 1.02f) ++landings;
      prevY = y;
    }
    // The power is the height of each hop above the line, not shared between them: two jumps of
    // 0.5 peak at 1.5.
    EXPECT_NEAR(top, 1.f + r.power, 2e-3f);
    EXPECT_EQ(landings, r.jumps);
    EXPECT_EQ(t->localPosition(), end);
  }

  // The drill tool hops onto a point at its own place: height 0, it stays put.
  Transform* t = Make("still");
  t->SetLocalPosition({0, 0.05f, 0});
  DOLocalJump(t, {0, 0.05f, 0}, 0.f, 1, 0.5f);
  Seconds(0.25f);
  EXPECT_EQ(t->localPosition(), (Vector3{0, 0.05f, 0}));
}

TEST_F(ShortcutsTest, ShakeStaysInItsStrengthAndReturnsToItsStart) {
  const Vector3 start{3, 4, 5};
  for (bool fadeOut : {true, false}) {
    SCOPED_TRACE(fadeOut);
    Transform* t = Make("shaken");
    t->SetLocalPosition(start);
    Random::InitState(11);
    std::vector<Vector3> path = RunShake(t, 1.f, fadeOut);
    // Exact equality matters here: a small remainder would add up when an object is shaken again
    // and again.
    EXPECT_EQ(path.back(), start);
    float firstHalf = 0.f, lastTenth = 0.f;  // largest swings
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
      const Vector3 d = path[i] - start;
      EXPECT_LE(std::fabs(d.x), 1.f + 1e-5f);
      EXPECT_LE(std::fabs(d.y), 2.f + 1e-5f);
      EXPECT_EQ(d.z, 0.f);  // no strength on z
      // With 60 frames, the first half is frames 0 to 29 and the last tenth is frames 54 to 59.
      if (i < n / 2) firstHalf = std::max(firstHalf, glm::length(d));
      if (i >= n * 9 / 10) lastTenth = std::max(lastTenth, glm::length(d));
    }
    EXPECT_GT(firstHalf, 0.9f);
    if (fadeOut) {
      // A fading shake must have shrunk to under a quarter of its early swing by then. Without
      // fading no such limit holds, so only the strength and the end are checked.
      EXPECT_LT(lastTenth, firstHalf * 0.25f);
    }

    // The same seed replays the same shake.
    t->SetLocalPosition(start);
    Random::InitState(11);
    EXPECT_EQ(RunShake(t, 1.f, fadeOut), path);
  }
}

TEST_F(ShortcutsTest, RotationAndScaleShakesEndWhereTheyStarted) {
  Transform* t = Make("slot");
  const Quaternion rot = quat::Euler(0, 30, 0);
  t->SetLocalRotation(rot);
  t->SetLocalScale({2, 2, 2});
  // The tool slot bought: position, rotation and scale shakes together.
  DOShakePosition(t, 0.25f, 1.f, 10, 90.f, false, true);
  DOShakeRotation(t, 0.25f, 90.f, 10, 90.f, true);
  DOShakeScale(t, 0.25f, 1.f, 10, 90.f, true);
  // 0.25 s is 15 frames. Seven land in the middle, where the rotation must be visibly off, and the
  // next eight reach the end.
  Frames(7);
  EXPECT_GT(quat::Angle(t->localRotation(), rot), 1.f);
  Frames(8);
  EXPECT_LT(quat::Angle(t->localRotation(), rot), 1e-2f);
  EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(t->localPosition(), vec3::zero);
  // All three shakes must also have left the manager once they ended.
  EXPECT_EQ(TweenManager::I().ActiveCount(), 0u);
}

TEST_F(ShortcutsTest, GetterSetterTweenOnAComponentTarget) {
  // How UI code adds a shortcut: the target's own getter and setter.
  struct Gauge : Component {
    float fill = 1.f;
  };
  GameObject* go = GameObject::Create("ring");
  Gauge* g = go->AddComponent<Gauge>();
  auto t = To(
      g, [](Gauge* x) { return x->fill; }, [](Gauge* x, float v) { x->fill = v; }, 0.f, 5.f);
  t.SetTarget(go);  // ignored: the gauge is the tween's own target
  EXPECT_EQ(t.target(), g);
  Seconds(2.5f);
  // OutQuad at one half is 0.75, so the fill has gone from 1 three quarters of the way to 0.
  EXPECT_NEAR(g->fill, 0.25f, 1e-3f);  // OutQuad at one half
  EXPECT_EQ(Kill(g), 1);
  // A null target gives a handle that is inactive from the start.
  EXPECT_FALSE(To(static_cast<Gauge*>(nullptr), [](Gauge* x) { return x->fill; },
                  [](Gauge* x, float v) { x->fill = v; }, 0.f, 1.f)
                   .IsActive());
}

}  // namespace
