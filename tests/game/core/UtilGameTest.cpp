/*
 * Pins the exact text of shortened money amounts, and which texts parse as a three-part vector and
 * which throw. Both functions are static, so the tests need no fixture or engine set-up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/UtilGame.h"

using game::UtilGame;

TEST(FormatMoneyUnit, FloatStepsAndHalfToEven) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The unit is chosen before rounding, so 999999 stays in thousands and becomes 1000K, not 1M.
  // Negative amounts are not shortened. INT64_MAX shows the float precision: near 9.2 billion
  // floats lie 1024 apart, so the quotient lands on 9223371776.
  const Case cases[] = {
      {0, "0"},           {999, "999"},
      {1000, "1K"},       {1005, "1K"},  // the float quotient lies just below 1.005
      {1234, "1.23K"},    {1500, "1.5K"},
      {1999, "2K"},       {12345, "12.35K"},
      {99999, "100K"},    {999999, "1000K"},
      {1000000, "1M"},    {1234567, "1.23M"},
      {999999999, "1000M"}, {1000000000, "1B"},
      {1234567890, "1.23B"}, {123456789012, "123.46B"},
      {-5000, "-5000"},   {INT64_MIN, "-9223372036854775808"},
      {INT64_MAX, "9223371776B"},
      {1000000000000000000, "1000000000B"},  // no exponent form
  };
  for (const auto& c : cases) EXPECT_EQ(UtilGame::FormatMoneyUnit(c.value), c.text) << c.value;
}

TEST(StringToVector3, ReadsTheEngineVectorText) {
  EXPECT_EQ(UtilGame::StringToVector3("(1.5, -2, 0.25)"), engine::Vector3(1.5f, -2.f, 0.25f));
  EXPECT_EQ(UtilGame::StringToVector3("3,4,5"), engine::Vector3(3.f, 4.f, 5.f));
  // Pieces past the third are ignored.
  EXPECT_EQ(UtilGame::StringToVector3("(1, 2, 3, 4)"), engine::Vector3(1.f, 2.f, 3.f));
}

TEST(StringToVector3, RejectsTextWithoutThreeNumbers) {
  // Parentheses may be left out altogether, but an opening one without its partner is rejected,
  // and an empty piece does not count as zero.
  for (const char* bad : {"", "()", "(1, 2)", "(1, x, 3)", "(1, 2, 3", "1;2;3", "(1,,3)"})
    EXPECT_THROW(UtilGame::StringToVector3(bad), std::invalid_argument) << bad;
}
