/*
 * Creates one object, reads its name back, then resets the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

TEST(Smoke, CreatesObject) {
  auto* go = engine::GameObject::Create("a");
  EXPECT_EQ(go->name(), "a");
  engine::Engine::Reset();
}
