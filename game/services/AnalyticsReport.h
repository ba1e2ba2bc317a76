#pragma once
// The designer's report from the local analytics records: the level funnel (starts, completions
// and fails per level) and the rewarded-video funnel (offered, shown, completed per reward label).
#include <map>
#include <string>
#include <vector>

namespace game {

class AnalyticsReport {
 public:
  struct Level {
    int starts = 0, completions = 0, fails = 0;
  };
  struct Reward {
    /// Taps on a video button. The upgrade cards' taps also buy with money, so their offers are
    /// unknown (-1).
    int offered = 0, shown = 0, completed = 0;
  };

  /// Level number (1 for lv1) to its counts.
  std::map<int, Level> levels;
  /// Reward labels in the game's order of screens, then any others by name.
  std::vector<std::pair<std::string, Reward>> rewards;
  int linesRead = 0, linesSkipped = 0;

  /// Reads DATA/analytics/app.jsonl; false with `error` when it cannot be read.
  static bool Read(const std::string& dataDir, AnalyticsReport& report, std::string& error);
  /// The two tables as text.
  std::string Text() const;
};

}  // namespace game
