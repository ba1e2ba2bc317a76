#pragma once
// The analytics facade: every report of the game goes through here to the app, game and
// attribution services and the social wrapper. Reports are fire-and-forget.
#include <string>

#include "engine/platform/Clock.h"
#include "game/core/Singleton.h"

namespace game {

class ServicesManager : public Singleton<ServicesManager> {
 public:
  /// The advertising identifier from the attribution service; empty until it arrives.
  std::string userID;
  engine::DateTime timeStartLevel;
  engine::DateTime timeStartTut;

  ServicesManager();
  void Start() override;
  /// Leaving the app or quitting gives the records a bounded time to reach the collector.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void Init();
  /// "SEPECIAL" for a special level being played, else "STANDARD".
  std::string GetLevelType() const;

  void ButtonClick(const std::string& SCREENNAME, const std::string& BUTTON_NAME);
  void ButtonClickUpgrade(const std::string& SCREENNAME, const std::string& BUTTON_NAME, const std::string& eventName);
  void TutorialBegin();
  void TutorialEnd();
  void LevelStart();
  void LevelComplete();
  void Level5Completed();
  void Level15Completed();
  void Level30Completed();
  void GameOver();
  void RewardShowed(const std::string& eventName, const std::string& param);
  void CompletedRewardAd(const std::string& eventName, const std::string& param);

  /// The predefined event and parameter names of the app-analytics service.
  static constexpr const char* kEventLevelStart = "level_start";
  static constexpr const char* kEventLevelEnd = "level_end";
  static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* kEventPostScore = "post_score";
  static constexpr const char* kParamLevelName = "level_name";
  static constexpr const char* kParamVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* kParamValue = "value";
  static constexpr const char* kParamScore = "score";

  /// The shortest text that reads back as the same double ("12.5", "0.4").
  static std::string DoubleText(double d);

 private:
  void Milestone(const char* appEvent, const char* tokenRole);
  void TrackAttribution(const char* role, const std::string& key = {}, const std::string& value = {});
};

}  // namespace game
