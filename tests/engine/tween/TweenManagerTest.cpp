#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::tween;
using enginetest::EngineTest;

namespace {

class TweenTest : public EngineTest {
 protected:
  float value = 0.f;
  Tween FloatTo(float end, float duration) {
    return To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST(EaseTest, EndPointsAndMidpoint) {
  struct Row {
    Ease ease;
    float mid;  // at t = 0.5
  };
  const Row rows[] = {
      {Ease::Linear, 0.5f},
      {Ease::OutQuad, 0.75f},
      {Ease::OutBack, 1.0876975f},  // overshoots
      {Ease::OutExpo, 0.96875f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.ease));
    EXPECT_EQ(Evaluate(r.ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(r.ease, 1.f), 1.f);
    EXPECT_NEAR(Evaluate(r.ease, 0.5f), r.mid, 1e-6f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, DelayThenDurationThenCompleteOnce) {
  value = 3.f;
  int completed = 0;
  auto t = FloatTo(13.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(29);  // inside the delay: untouched
  EXPECT_EQ(value, 3.f);
  Frames(31);  // half the duration; the start value was read when the delay ended
  EXPECT_NEAR(value, 8.f, 1e-3f);
  Frames(29);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(t.IsActive());
  Frames(1);  // 90 frames of 1/60 s are 1.5 s
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(value, 13.f);
  EXPECT_FALSE(t.IsActive());
  Frames(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  struct Row {
    int loops;
    LoopType type;
    int frames;       // frames until completion, 0 for never
    float endValue;
  };
  const Row rows[] = {
      {3, LoopType::Restart, 90, 10.f},
      {2, LoopType::Yoyo, 60, 0.f},   // forth and back
      {3, LoopType::Yoyo, 90, 10.f},
      {0, LoopType::Restart, 30, 10.f},  // 0 counts as one loop
      {-1, LoopType::Yoyo, 0, 0.f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loops);
    value = 0.f;
    int completed = 0;
    FloatTo(10.f, 0.5f).SetEase(Ease::Linear).SetLoops(r.loops, r.type).OnComplete([&] { ++completed; });
    if (r.frames == 0) {
      Frames(45);  // 1.5 loops: running back, half way
      EXPECT_NEAR(value, 5.f, 1e-3f);
      Frames(600);
      EXPECT_EQ(completed, 0);
      KillAll();
      Frames(1);
      continue;
    }
    Frames(r.frames - 1);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, r.endValue);
  }
  // Inside a restart loop the value starts over from the start value.
  value = 0.f;
  FloatTo(10.f, 0.5f).SetEase(Ease::Linear).SetLoops(2);
  Frames(36);
  EXPECT_NEAR(value, 2.f, 1e-3f);
}

TEST_F(TweenTest, CreationOrderForCompletionAndForWrites) {
  std::vector<std::string> order;
  float a = 0.f, b = 0.f, c = 0.f;
  To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.5f).OnComplete([&] { order.push_back("a"); });
  To([&] { return b; }, [&](float v) { b = v; }, 1.f, 0.5f).OnComplete([&] { order.push_back("b"); });
  To([&] { return c; }, [&](float v) { c = v; }, 1.f, 0.25f).OnComplete([&] { order.push_back("c"); });
  Seconds(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));

  // Two tweens on one value: both write each update, the later one last.
  FloatTo(100.f, 1.f);
  FloatTo(-100.f, 1.f);
  Frames(1);
  EXPECT_LT(value, 0.f);
}

TEST_F(TweenTest, KillNeverCompletes) {
  int completed = 0;
  auto t = FloatTo(10.f, 1.f).OnComplete([&] { ++completed; });
  Frames(30);
  const float mid = value;
  t.Kill();
  Frames(60);
  EXPECT_EQ(value, mid);
  EXPECT_FALSE(t.IsActive());

  // Killing with complete writes the end value, still without the callback.
  value = 0.f;
  auto u = FloatTo(10.f, 1.f).SetDelay(1.f).OnComplete([&] { ++completed; });
  u.Kill(true);
  EXPECT_EQ(value, 10.f);
  Frames(120);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillFromCallbacksDuringTheUpdate) {
  // A tween that kills itself from OnUpdate, and one that kills a later tween from OnComplete.
  float later = 0.f;
  int laterCompleted = 0;
  Tween self = FloatTo(10.f, 1.f);
  self.OnUpdate([&] { self.Kill(); });
  Tween victim;
  To([] { return 0.f; }, [](float) {}, 1.f, 0.f).OnComplete([&] { victim.Kill(); });
  victim = To([&] { return later; }, [&](float v) { later = v; }, 1.f, 0.f).OnComplete([&] { ++laterCompleted; });
  Frames(2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(later, 0.f);
  EXPECT_EQ(laterCompleted, 0);
  EXPECT_EQ(TweenManager::I().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetTransformOrGameObject) {
  GameObject* go = GameObject::Create("mover");
  GameObject* other = GameObject::Create("other");
  Transform* tr = go->transform();
  DOLocalMove(tr, {1, 0, 0}, 1.f);
  DOScale(tr, 2.f, 1.f);
  FloatTo(5.f, 1.f).SetTarget(go);
  auto survivor = DOLocalMove(other->transform(), {1, 0, 0}, 1.f);
  auto unbound = FloatTo(5.f, 1.f);

  EXPECT_TRUE(TweenManager::I().IsTweening(go));
  EXPECT_EQ(Kill(go), 3);  // its transform's two tweens and the value tween bound to it
  EXPECT_FALSE(TweenManager::I().IsTweening(tr));
  EXPECT_TRUE(survivor.IsActive());
  EXPECT_TRUE(unbound.IsActive());

  DOLocalMove(tr, {1, 0, 0}, 1.f);
  FloatTo(5.f, 1.f).SetTarget(go);
  EXPECT_EQ(Kill(tr), 2);  // from the transform, its GameObject's tweens go too
  Frames(1);
  EXPECT_EQ(tr->localPosition(), vec3::zero);
  EXPECT_EQ(KillAll(), 2);
}

TEST_F(TweenTest, DestroyedTargetIsKilledAndNeverTouched) {
  GameObject* go = GameObject::Create("doomed");
  int completed = 0, updates = 0;
  auto move = DOLocalMove(go->transform(), {5, 0, 0}, 1.f).OnComplete([&] { ++completed; });
  auto shake = DOShakePosition(go->transform(), 1.f, 1.f);
  auto bound = FloatTo(10.f, 1.f).SetTarget(go).OnUpdate([&] { ++updates; });
  auto free = FloatTo(10.f, 0.5f);
  Frames(5);
  const int updatesBefore = updates;
  Object::Destroy(go);
  EXPECT_TRUE(move.IsActive());  // destruction waits for the end of the frame
  Frames(1);                      // freed at the end of this frame
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_EQ(move.target(), nullptr);
  Frames(60);  // ASan would catch a write to the freed transform here
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_EQ(value, 10.f);  // the unbound tween ran to its end
  EXPECT_FALSE(free.IsActive());
}

TEST_F(TweenTest, ZeroLengthCompletesOnTheNextUpdate) {
  int completed = 0, called = 0;
  auto t = FloatTo(4.f, 0.f).SetLoops(-1).OnComplete([&] { ++completed; });
  DelayedCall(0.f, [&] { ++called; });
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(value, 4.f);

  DelayedCall(0.25f, [&] { ++called; });
  Frames(14);
  EXPECT_EQ(called, 1);
  Frames(1);
  EXPECT_EQ(called, 2);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextUpdate) {
  // The camera's field-of-view pulse: out, then from there back to 60.
  value = 60.f;
  FloatTo(70.f, 0.25f).SetEase(Ease::Linear).OnComplete([this] { FloatTo(60.f, 0.25f).SetEase(Ease::Linear); });
  Seconds(0.25f);
  EXPECT_EQ(value, 70.f);
  Frames(1);
  EXPECT_NEAR(value, 70.f - 10.f / 15.f, 1e-3f);
  Seconds(0.25f);
  EXPECT_EQ(value, 60.f);
}

TEST_F(TweenTest, RestartFromAGivenStartValue) {
  GameObject* go = GameObject::Create("panel");
  Transform* tr = go->transform();
  const Vector3 shown{0, 0, 0}, hidden{0, -500, 0};
  // Show(): a new tween to the shown place, restarted from the hidden one.
  auto t = DOLocalMove(tr, shown, 0.2f).SetEase(Ease::Linear);
  t.Restart(hidden);
  EXPECT_EQ(tr->localPosition(), hidden);  // jumps there at once
  Frames(6);
  EXPECT_NEAR(tr->localPosition().y, -250.f, 1e-2f);
  Frames(6);
  EXPECT_EQ(tr->localPosition(), shown);

  // A number literal restarts a float tween; a wrong type does nothing.
  value = 0.f;
  auto f = FloatTo(10.f, 1.f).SetEase(Ease::Linear);
  Frames(30);
  f.Restart(2);
  EXPECT_EQ(value, 2.f);
  f.Restart(Vector3{9, 9, 9});
  EXPECT_EQ(value, 2.f);
  Frames(30);
  EXPECT_NEAR(value, 6.f, 1e-3f);
}

TEST_F(TweenTest, KeptTweenRewindsAndReplays) {
  // The fade element keeps its tween and replays it from the hidden colour.
  Color c = Color::white();
  int completed = 0;
  auto t = To([&] { return c; }, [&](Color v) { c = v; }, Color::white(), 0.2f)
               .SetEase(Ease::Linear)
               .SetAutoKill(false)
               .OnComplete([&] { ++completed; });
  Seconds(0.5f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(completed, 1);

  t.Rewind();
  EXPECT_FALSE(t.IsPlaying());
  t.Restart(Color::clear());
  EXPECT_EQ(c, Color::clear());
  Frames(6);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  Frames(6);
  EXPECT_EQ(c, Color::white());
  EXPECT_EQ(completed, 2);

  t.Pause();
  t.Restart();
  EXPECT_TRUE(t.IsPlaying());
  t.SetAutoKill(true);  // no longer kept once it ends
  Seconds(0.2f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IntegerAndLongCountUpsRoundHalvesToEven) {
  int counter = 0;
  long money = 0;
  To([&] { return counter; }, [&](int v) { counter = v; }, 5, 1.f).SetEase(Ease::Linear);
  To([&] { return money; }, [&](long v) { money = v; }, 3'000'000'000'000L, 1.f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(counter, 2);  // 2.5
  EXPECT_NEAR(static_cast<double>(money), 1.5e12, 1e6);
  Frames(30);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(money, 3'000'000'000'000L);
}

TEST_F(TweenTest, ScaledTimeAndPause) {
  auto t = FloatTo(10.f, 1.f).SetEase(Ease::Linear);
  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_EQ(value, 0.f);
  Time::SetTimeScale(2.f);
  Frames(15);
  EXPECT_NEAR(value, 5.f, 1e-3f);
  t.Pause();
  Frames(30);
  EXPECT_NEAR(value, 5.f, 1e-3f);
  t.Play();
  Frames(15);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, StaleHandlesAndEngineReset) {
  auto done = FloatTo(1.f, 0.f);
  Frames(1);
  float other = 0.f;
  auto fresh = To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);  // may reuse the slot
  done.Kill();
  done.SetDelay(5.f).Restart();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(done.IsActive());

  int completed = 0;
  auto pending = FloatTo(5.f, 0.1f).OnComplete([&] { ++completed; });
  Engine::Reset();  // a fresh runtime drops every tween
  FloatTo(1.f, 1.f);
  EXPECT_FALSE(pending.IsActive());
  EXPECT_FALSE(fresh.IsActive());
  Frames(30);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenManager::I().ActiveCount(), 1u);
}

}  // namespace
