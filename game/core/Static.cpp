/*
 * Dumps the process-wide flags to JSON and puts them back to their starting values.
 */
#include "game/core/Static.h"

namespace game {

nlohmann::ordered_json Static::ToJson() {
  // The ordered variant keeps keys in insertion order, so the order of these assignments is the
  // output order.
  nlohmann::ordered_json j;
  j["Level_Playing"] = Level_Playing;
  j["IsCanWatchAdsInMainMenu"] = IsCanWatchAdsInMainMenu;
  j["IsFirstOpen"] = IsFirstOpen;
  j["IsMissionCompleted"] = IsMissionCompleted;
  j["IDRewardMission"] = IDRewardMission;
  j["ValueMultipleMoney"] = ValueMultipleMoney;
  j["IsShowOfflineEarning"] = IsShowOfflineEarning;
  j["IsNeedReloadSceneInOfflineEarning"] = IsNeedReloadSceneInOfflineEarning;
  j["CompletedLevelCount"] = CompletedLevelCount;
  j["IsPlayAgain"] = IsPlayAgain;
  return j;
}

// These values repeat the initialisers in the header; a changed default has to be changed in both
// places.
void Static::Reset() {
  Level_Playing = 0;
  IsCanWatchAdsInMainMenu = true;
  IsFirstOpen = false;
  IsMissionCompleted = false;
  IDRewardMission = 0;
  ValueMultipleMoney = 0;
  IsShowOfflineEarning = false;
  IsNeedReloadSceneInOfflineEarning = false;
  CompletedLevelCount = 0;
  IsPlayAgain = false;
}

}  // namespace game
