#pragma once
// The quit-time text of the save: local time as "MM/dd/yyyy HH:mm:ss", read back leniently.
#include <optional>
#include <string>

namespace game {

class TimeText {
 public:
  static std::string Now();
  /// Seconds since a fixed origin of the local time the text names; none when it does not parse.
  static std::optional<double> Parse(const std::string& text);
  /// Seconds from the text's time to now; none when the text does not parse.
  static std::optional<double> SecondsSince(const std::string& text);
};

}  // namespace game
