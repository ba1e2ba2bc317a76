#pragma once
// Mission counters; each only grows.

namespace game {

struct MissionData {
  int consuccutiveDay = 0;
  int completeLevel = 0;
  int upgradeFeatures = 0;
  int unlockChapter = 0;
  int unlockSpecialLevel = 0;
  int playNewLevel = 0;
  bool operator==(const MissionData&) const = default;
};

}  // namespace game
