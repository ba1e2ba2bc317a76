/*
 * Checks how a manager's single instance is found, created and kept across scene loads. Keeper
 * outlives its scene, while Scoped sets m_IsNeedDestroy and goes with it. I() returns an existing
 * component even before its Awake has run, and otherwise builds a bare object and logs a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/core/Singleton.h"
#include "tests/support/EngineTest.h"

namespace {

class Keeper : public game::Singleton<Keeper> {
 public:
  int value = 0;
  int awakes = 0;
  void Awake() override {
    Singleton::Awake();
    // Asked after the base Awake, once the slot is settled; a duplicate leaves its own count at 0.
    if (IsInstance()) ++awakes;
  }
};

class Scoped : public game::Singleton<Scoped> {
 public:
  Scoped() { m_IsNeedDestroy = true; }
};

class SingletonTest : public enginetest::EngineTest {};

TEST_F(SingletonTest, FindsAManagerThatHasNotWokenYet) {
  engine::LogCapture log;
  Keeper* found = nullptr;
  Keeper* built = nullptr;
  {
    // The scope holds back Awake until its closing brace, so I() has to find a component whose
    // count is still 0.
    engine::BuildScope scope;
    built = engine::GameObject::Create("Keeper")->AddComponent<Keeper>();
    found = Keeper::I();
    EXPECT_EQ(built->awakes, 0);
  }
  EXPECT_EQ(found, built);
  EXPECT_EQ(built->awakes, 1);
  EXPECT_FALSE(log.Contains("Instantiate:"));
  // It still honours its survive flag although I() had already put it in the slot.
  EXPECT_EQ(built->gameObject()->scene(), engine::SceneManager::persistentScene());
}

TEST_F(SingletonTest, CreatesABareManagerWithAWarning) {
  engine::LogCapture log;
  Scoped* s = Scoped::I();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "[I]Scoped");
  EXPECT_TRUE(log.Contains("Instantiate:Scoped", engine::LogLevel::Warning));
  EXPECT_EQ(Scoped::I(), s);
  EXPECT_EQ(log.Count("Instantiate:"), 1u);
}

TEST_F(SingletonTest, AReloadedSceneKeepsTheSurvivingManager) {
  engine::SceneManager::RegisterScene(1, "S", [] {
    engine::GameObject::Create("Keeper")->AddComponent<Keeper>();
    engine::GameObject::Create("Scoped")->AddComponent<Scoped>();
  });
  engine::SceneManager::LoadScene(1);
  Frames(1);
  Keeper* first = Keeper::I();
  // A Ref instead of a raw pointer, because the reload destroys this object and the Ref can then
  // be tested.
  engine::Ref<Scoped> scoped(Scoped::I());
  first->value = 42;

  engine::SceneManager::LoadScene(1);
  Frames(2);
  EXPECT_EQ(Keeper::I(), first);
  EXPECT_EQ(first->value, 42);
  EXPECT_EQ(first->awakes, 1);
  // The copy the scene brought along is gone; the scoped manager went with its scene.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Find("Keeper"), nullptr);
  EXPECT_FALSE(scoped);
  // The name lacks the "[I]" prefix of a manager built by I(), so this is the copy the reloaded
  // scene brought.
  EXPECT_EQ(Scoped::I()->gameObject()->name(), "Scoped");
}

}  // namespace
