/*
 * Runs particle effects frame by frame and checks how many particles live, how they move and which
 * random numbers they use. Effects are built inactive, given their settings and then activated,
 * because activation is what starts them. Time passes only through Frames and Seconds. The random
 * stream is shared by the whole engine, so tests that compare two runs seed it again before each
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public enginetest::EngineTest {
 protected:
  // An inactive effect object, as pooled effects are authored.
  ParticleSystem* MakeEffect(GameObject*& go) {
    BuildScope scope;
    go = GameObject::Create("effect");
    // Switched off before the component is added, so a test can fill in the settings before
    // anything is emitted. Setting them after SetActive(true) would be too late for a burst at
    // time 0.
    go->SetActive(false);
    return go->AddComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, StartsWithItsBurstWhenActivatedAndEndsAfterTheLifetime) {
  GameObject* go;
  ParticleSystem* ps = MakeEffect(go);
  // A burst is a time and a count. Emission ends at 0.3 s but the particles live 0.5 s, so all 12
  // remain at 0.4 s and none at 0.6 s.
  ps->bursts = {{0.f, 12}};
  ps->duration = 0.3f;
  ps->startLifetime = 0.5f;
  Frames(3);
  EXPECT_EQ(ps->particleCount(), 0);
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 12);  // in the frame the object turns on
  Seconds(0.4f);
  EXPECT_EQ(ps->particleCount(), 12);
  Seconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
  // Hiding and showing again replays it from the start (pooled effects).
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, RateEmissionLoopsAndStopLetsParticlesFinish) {
  GameObject* go;
  ParticleSystem* ps = MakeEffect(go);
  ps->rateOverTime = 30.f;
  ps->duration = 0.5f;
  ps->loop = true;
  // Longer than the test runs, so no particle dies of age and the count after Stop() can change
  // only through new emission.
  ps->startLifetime = 10.f;
  go->SetActive(true);
  Seconds(2.f);
  // 30 a second for 2 s is 60, across four loops of 0.5 s. One particle either way is allowed for
  // frame rounding.
  EXPECT_NEAR(static_cast<double>(ps->emittedCount()), 60.0, 1.0);
  ps->Stop();
  int alive = ps->particleCount();
  Seconds(1.f);
  EXPECT_EQ(ps->particleCount(), alive);
  EXPECT_FALSE(ps->isPlaying());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  GameObject* go;
  ParticleSystem* ps = MakeEffect(go);
  // The first burst alone asks for more than the cap of 30, and the second must not push the count
  // past it.
  ps->bursts = {{0.f, 50}, {0.1f, 50}};
  ps->maxParticles = 30;
  go->SetActive(true);
  Seconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, ConeGravityAndOverLifetimeShapeTheMotion) {
  GameObject* go;
  ParticleSystem* ps = MakeEffect(go);
  go->transform()->SetPosition({1.f, 2.f, 3.f});
  ps->bursts = {{0.f, 20}};
  ps->coneAngle = 0.f;  // a straight jet up the object's axis
  ps->startSpeed = 2.f;
  ps->gravityModifier = 1.f;
  ps->startLifetime = 2.f;
  ps->startSize = 1.f;
  ps->sizeOverLifetimeEnd = 0.f;
  ps->endAlpha = 0.f;
  go->SetActive(true);
  // No frame has passed since activation, so the particles still have their start speed and sit at
  // the object's world position.
  for (auto& p : ps->particles()) {
    EXPECT_NEAR(p.velocity.y, 2.f, 1e-3f);
    EXPECT_NEAR(glm::length(p.position - Vector3{1.f, 2.f, 3.f}), 0.f, 1e-5f);
  }
  Seconds(1.f);
  const Particle& p = ps->particles().front();
  // After 1 s gravity has taken 9.81 off the start speed of 2, leaving about -7.81. The tolerance
  // leaves room for stepping in frames.
  EXPECT_NEAR(p.velocity.y, 2.f - 9.81f, 0.05f);
  EXPECT_NEAR(p.position.x, 1.f, 1e-4f);
  // One second is half the 2 s lifetime, so size and alpha are both half way from 1 to 0.
  EXPECT_NEAR(ps->SizeOf(p), 0.5f, 0.01f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.01f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [&] {
    Random::InitState(42);
    GameObject* go;
    ParticleSystem* ps = MakeEffect(go);
    ps->bursts = {{0.f, 8}};
    ps->coneAngle = 40.f;
    ps->startSpeedRandom = 1.f;
    go->SetActive(true);
    Frames(5);
    std::vector<Vector3> out;
    for (auto& p : ps->particles()) out.push_back(p.position);
    Object::Destroy(go);
    // Destruction waits for the end of the frame, so this frame removes the effect before the next
    // run begins.
    Frames(1);
    return out;
  };
  auto a = run();
  auto b = run();
  // Two empty lists would also be equal, so the count is checked first.
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a, b);
}

// A run that draws nothing skips the particles' motion: their number over time, their lifetimes,
// sizes and turns, and every later draw from the shared stream must be as when they move.
TEST_F(ParticleSystemTest, SkippedMotionKeepsTheCountsAndTheSharedStream) {
  struct Case {
    const char* name;
    float shapeRadius, speedRandom, lifetimeRandom, sizeRandom, rate;
    int maxParticles;
  };
  const Case cases[] = {
      {"burst, fixed values", 0.f, 0.f, 0.f, 0.f, 0.f, 500},
      {"every random setting", 0.5f, 1.f, 0.4f, 0.1f, 0.f, 500},
      {"looping rate, capped", 0.2f, 0.f, 0.6f, 0.f, 90.f, 20},
  };
  // What one run leaves behind for comparison: the live count per frame, the settings of the
  // particles still alive at the end, and the state of the random stream. Positions are left out
  // because skipping the motion may change them.
  struct Trace {
    std::vector<int> counts;
    std::vector<float> lifetimes, sizes, turns;
    Random::State stream{};
  };
  // Plays one case from a fixed seed with motion on or off. Both runs of a case must differ in
  // that flag alone, or the comparison means nothing.
  auto run = [&](const Case& c, bool skipped) {
    ParticleSystem::SetMotionSkipped(skipped);
    Random::InitState(7);
    GameObject* go;
    ParticleSystem* ps = MakeEffect(go);
    ps->bursts = {{0.f, 12}, {0.25f, 5}};
    ps->duration = 0.5f;
    ps->loop = c.rate > 0.f;
    ps->rateOverTime = c.rate;
    ps->maxParticles = c.maxParticles;
    ps->startLifetime = 0.3f;
    ps->shapeRadius = c.shapeRadius;
    ps->startSpeedRandom = c.speedRandom;
    ps->startLifetimeRandom = c.lifetimeRandom;
    ps->startSizeRandom = c.sizeRandom;
    go->SetActive(true);
    Trace t;
    // 70 frames are about 1.17 s, more than two 0.5 s loops. The count is taken before the frame
    // advances, so the first entry is the one right at activation.
    for (int f = 0; f < 70; ++f) {
      t.counts.push_back(ps->particleCount());
      Frames(1);
    }
    // With fixed values the last burst ends at 0.25 + 0.3 = 0.55 s, so these lists are empty there
    // and the counts and the stream carry the comparison.
    for (auto& p : ps->particles()) {
      t.lifetimes.push_back(p.lifetime);
      t.sizes.push_back(p.size);
      t.turns.push_back(p.rotation);
    }
    t.stream = Random::state();
    Object::Destroy(go);
    Frames(1);
    // The flag is static and outlives the effect, so it is put back for the tests that follow.
    ParticleSystem::SetMotionSkipped(false);
    return t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace moving = run(c, false);
    const Trace unseen = run(c, true);
    EXPECT_EQ(moving.counts, unseen.counts);
    EXPECT_EQ(moving.lifetimes, unseen.lifetimes);
    EXPECT_EQ(moving.sizes, unseen.sizes);
    EXPECT_EQ(moving.turns, unseen.turns);
    // The states match only if both runs drew from the stream equally often, so later users of it
    // see no difference.
    EXPECT_EQ(moving.stream, unseen.stream);
    // Guards against two runs that agree because nothing was ever emitted.
    EXPECT_GT(*std::max_element(moving.counts.begin(), moving.counts.end()), 0);
  }
}

}  // namespace
