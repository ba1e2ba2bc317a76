#pragma once
// Process-wide flags: they outlive scene reloads and are never saved.
#include <nlohmann/json.hpp>

namespace game {

class Static {
 public:
  static inline int Level_Playing = 0;
  static inline bool IsCanWatchAdsInMainMenu = true;
  static inline bool IsFirstOpen = false;
  static inline bool IsMissionCompleted = false;
  static inline int IDRewardMission = 0;
  static inline int ValueMultipleMoney = 0;
  static inline bool IsShowOfflineEarning = false;
  static inline bool IsNeedReloadSceneInOfflineEarning = false;
  static inline int CompletedLevelCount = 0;
  static inline bool IsPlayAgain = false;

  /// Every field by name, in declaration order (the script snapshot's `static`).
  static nlohmann::ordered_json ToJson();
  /// Back to the values of a fresh process (tests, and the script's `restart`).
  static void Reset();
};

}  // namespace game
