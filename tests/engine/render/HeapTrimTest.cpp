#include "engine/render/HeapTrim.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class HeapTrimCalm : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::RegisterScene(0, "Lobby", [] { GameObject::Create("lobby"); });
    SceneManager::RegisterScene(1, "Play", [] { GameObject::Create("play"); });
    HeapTrim::Install();
  }
};

// The heap is given back once per swapped scene, sync or in the background, and not on the
// frames between: a trim costs about a millisecond, so it must not run every frame.
TEST_F(HeapTrimCalm, TrimsOnceAfterEachSceneSwapAndNotBetween) {
  SceneManager::LoadScene(0);
  Frames(3);
  const int64_t start = HeapTrim::count();
  Frames(30);
  EXPECT_EQ(HeapTrim::count(), start);

  SceneManager::LoadScene(0);  // the same scene reloaded, as after every level
  Frames(5);
  EXPECT_EQ(HeapTrim::count(), start + 1);

  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  Frames(6);
  EXPECT_EQ(HeapTrim::count(), start + 1);  // built but not swapped in
  op->allowSceneActivation = true;
  Frames(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(HeapTrim::count(), start + 2);
}

// A second install (the runtime restarted by a script) replaces the check instead of adding one.
TEST_F(HeapTrimCalm, InstallingAgainKeepsOneCheck) {
  HeapTrim::Install();
  SceneManager::LoadScene(0);
  Frames(3);
  const int64_t start = HeapTrim::count();
  SceneManager::LoadScene(1);
  Frames(3);
  EXPECT_EQ(HeapTrim::count(), start + 1);
}

}  // namespace
