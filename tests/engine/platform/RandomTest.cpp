/*
 * Checks that the shared random generator replays exactly from a seed or a saved state, and that
 * its ranges keep their bounds. The generator's state is static, so each test seeds it first.
 * Exact values are compared where the sequence itself matters; elsewhere many draws are tested
 * against the limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

using namespace engine;

namespace {

// Reseeds before drawing, so the result depends only on its arguments and not on earlier draws.
std::vector<uint64_t> Draw(uint64_t seed, int n) {
  Random::InitState(seed);
  std::vector<uint64_t> v;
  for (int i = 0; i < n; ++i) v.push_back(Random::NextU64());
  return v;
}

TEST(RandomTest, SameSeedReplaysAndPinnedSequenceNeverDrifts) {
  EXPECT_EQ(Draw(42, 100), Draw(42, 100));
  EXPECT_NE(Draw(42, 4), Draw(43, 4));
  // Pinned values: a change here breaks every recorded script and bot run.
  Random::InitState(1);
  EXPECT_EQ(Random::NextU64(), 0xb3f2af6d0fc710c5ull);
  Random::InitState(7);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{70, 27, 83, 98, 99, 87, 6, 10}));
  Random::InitState(7);
  // The same seed again, so this is the first draw that gave 70 in the list above, read as a
  // fraction.
  EXPECT_FLOAT_EQ(Random::value(), 0.700576484f);
}

TEST(RandomTest, StateCanBeSavedAndRestored) {
  Random::InitState(5);
  Random::NextU64();
  // Saved after one draw, so restoring must return to a point within the sequence and not just to
  // the seed.
  const auto saved = Random::state();
  const auto a = Random::NextU64();
  Random::SetState(saved);
  EXPECT_EQ(Random::NextU64(), a);
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndCoversAll) {
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4);   // empty range
  // The first argument comes back unchanged, not the smaller one.
  EXPECT_EQ(Random::Range(9, 2), 9);   // reversed range
  EXPECT_EQ(Random::Range(7, 8), 7);
  for (int i = 0; i < 100; ++i) {      // the widest range does not overflow
    // The width here, 4294967295, does not fit in an int.
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeIsInclusiveAndInsideBounds) {
  Random::InitState(11);
  // Each starts at the opposite end, so the first draw replaces both.
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = Random::Range(0.1f, 0.7f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.7f);
    const float s = Random::Range(5.f, -5.f);  // either order
    ASSERT_GE(s, -5.f);
    ASSERT_LE(s, 5.f);
  }
  // About 20 of 20000 even draws fall in each outer thousandth.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
