// Integer steps that hold at the ends of their type.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/Saturating.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(Saturating, SumsAndDifferencesHoldAtTheEnds) {
  // The row {0, kMin} shows why a difference cannot be computed by adding -b: the negation of kMin
  // does not fit in int64_t. The true result is kMax + 1, one more than in the -1 row, and has to
  // be held.
  struct Case {
    int64_t a, b, sum, difference;
  } cases[] = {
      {5, 3, 8, 2},
      {kMax, 1, kMax, kMax - 1},
      {kMin, -1, kMin, kMin + 1},
      {kMax, kMin, -1, kMax},   // the difference overflows upward
      {-1, kMin, kMin, kMax},   // -1 - MIN is exactly MAX
      {kMin, kMax, -1, kMin},
      {0, kMin, kMin, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(game::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(game::SaturatingSub(c.a, c.b), c.difference);
  }
  // With int arguments the limits are those of int; a sum widened to int64_t would give 2147483648
  // here.
  EXPECT_EQ(game::SaturatingAdd(kIntMax, 1), kIntMax);
  EXPECT_EQ(game::SaturatingAdd(kIntMin, -1), kIntMin);
  EXPECT_EQ(game::SaturatingAdd(kIntMax, kIntMin), -1);
}

}  // namespace
