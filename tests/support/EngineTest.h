#pragma once
// Fixture for tests on the headless runtime: a fresh engine per test, frames advanced by hand.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace enginetest {

inline constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

}  // namespace enginetest
