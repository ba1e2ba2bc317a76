#pragma once
// The social network's app-events wrapper. Every operation does nothing: the game keeps the calls
// so that a studio can connect the network without touching the reports.
#include <string>

#include "game/core/Singleton.h"

namespace game {

class SocialEventsManager : public Singleton<SocialEventsManager> {
 public:
  void Init() {}
  void InitCallback() {}
  void OnHideUnity(bool isGameShown) {}
  void LogAchievedLevelEvent(const std::string& Level_Name, const std::string& Level_Type, const std::string& CURRENCY) {}
  void LogEndLevel(const std::string& Level_Name, const std::string& Level_Type, const std::string& CURRENCY,
                   const std::string& SCORE, const std::string& TIME_SPENT) {}
  void LogCompleteTutorial(const std::string& Level_Name, const std::string& Level_Type, const std::string& CURRENCY,
                           const std::string& SCORE, const std::string& TIME_SPENT) {}
  void ShowedRewardedAd(const std::string& eventName, const std::string& param) {}
  void CompletedRewardedAd(const std::string& eventName, const std::string& param) {}
};

}  // namespace game
