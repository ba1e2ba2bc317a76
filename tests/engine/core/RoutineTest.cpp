/*
 * Checks on which frame a coroutine resumes and what ends it. Small components log each step they
 * reach, and the tests move time on with Frames, then read the log. A routine runs at once up to
 * its first wait; after that the scheduler resumes it until it finishes, its object is deactivated
 * or destroyed, or its handle is stopped.
 */
#include <string>
#include <vector>

#include "engine/platform/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Runner : Component {
  std::vector<std::string> log;
  bool flag = false;

  Routine Waits() {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.5f);
    log.push_back("half@" + std::to_string(Time::frameCount()));
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    log.push_back("eof");
  }
  Routine Child() {
    co_await WaitForSeconds(0.1f);
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
};

using enginetest::EngineTest;
using Routines = EngineTest;

TEST_F(Routines, WaitsResumeOnTheRightFrames) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Waits());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));  // ran at once to its first wait
  Frames(1);
  EXPECT_EQ(r->log.back(), "next@1");
  Frames(30);
  // The wait starts on frame 1 and ends on frame 31, so 30 frames make up the 0.5 seconds, at 1/60
  // of a second each.
  EXPECT_EQ(r->log.back(), "half@31");
  Frames(3);
  // The flag is still false on frames 32 to 34, so the condition first holds on frame 35.
  r->flag = true;
  Frames(1);
  EXPECT_EQ(r->log.back(), "eof");  // the end-of-frame wait resumes within the same frame
  EXPECT_EQ(r->log[r->log.size() - 2], "flag@35");
}

TEST_F(Routines, NestedRoutineHandsBackToParent) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  // Six frames of 1/60 second cover the child's 0.1 seconds. The parent has to go on in the same
  // frame the child ends, or its entry would be absent.
  Frames(6);
  EXPECT_EQ(r->log, (std::vector<std::string>{"child", "parent"}));
  EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, StopWithDeactivationDestructionOrHandle) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  Frames(2);
  go->SetActive(false);
  Frames(2);
  go->SetActive(true);  // not restarted by activation
  Frames(2);
  // Both ticks come from the two frames before the deactivation.
  EXPECT_EQ(r->log.size(), 2u);

  RoutineHandle h = r->StartCoroutine(r->Forever());
  Frames(1);
  r->StopCoroutine(h);
  Frames(2);
  // The one frame between start and stop adds the third tick.
  EXPECT_EQ(r->log.size(), 3u);

  r->StartCoroutine(r->Forever());
  Object::Destroy(go);
  Frames(3);  // freed with its object: never resumed on freed memory (the sanitizer build checks)
  EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsRoutinesRunning) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  r->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(r->log.size(), 3u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(r->Forever()));
}

}  // namespace

namespace {

struct Holder : engine::Component {
  std::shared_ptr<int> shared = std::make_shared<int>(0);
  bool done = false;
  engine::Routine WaitOnCapturedShared() {
    // The local and the closure each hold a reference, so the count falls back to 1 only once the
    // finished routine has let go of both.
    auto sp = shared;
    auto reached = [sp] { return *sp == 3; };  // named: see the note on WaitUntil
    co_await engine::WaitUntil(reached);
    done = true;
  }
};

TEST_F(Routines, ConditionCapturingASharedPointerOutlivesTheWait) {
  auto* h = engine::GameObject::Create("h")->AddComponent<Holder>();
  h->StartCoroutine(h->WaitOnCapturedShared());
  // The condition sees 1, then 2, then 3, so it holds on the third frame.
  for (int i = 1; i <= 3; ++i) {
    *h->shared = i;
    Frames(1);
  }
  EXPECT_TRUE(h->done);
  EXPECT_EQ(h->shared.use_count(), 1);  // the wait's copy is gone, and only once
}

}  // namespace
