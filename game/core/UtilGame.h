#pragma once
// Small helpers: money text, touch-over-interface test, vector text.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

class UtilGame {
 public:
  /// True when any current touch lies over an interface element; false with no touch.
  static bool CheckTouchUI();
  /// "(x, y, z)" (parentheses optional) to a vector; throws std::invalid_argument when the text
  /// does not hold three numbers.
  static engine::Vector3 StringToVector3(std::string_view sVector);
  /// Plain up to 999, then K, M, B with up to two decimals, "." as the decimal point.
  static std::string FormatMoneyUnit(int64_t value);
  /// The shortest text that reads back as the same double, never in exponent form.
  static std::string ShortestText(double value);
};

}  // namespace game
