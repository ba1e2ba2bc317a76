#pragma once
// Rewarded videos: the one place that talks to the ad-mediation service. Screens ask for a video
// with an analytics event name, a reward label and a callback; the callback runs only when the
// service grants the reward. Also reports impressions and asks for data-protection consent.
#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/services/IAdMediation.h"

namespace game {

class AdsManager : public Singleton<AdsManager>, public AdMediationListener {
 public:
  /// Configuration; only the first unit is used.
  std::vector<std::string> rewardedVideoAdUnit;

  // The pending request: each ShowReward overwrites it, nothing clears it.
  std::string _eventNameReward;
  std::string _paramNameReward;
  std::function<void()> _callBackReward;

  /// Set by the service's initialisation event.
  bool _isInitialized = false;
  /// Kept from the service's events: a video arrived and was not used up since.
  bool _isVideoLoaded = false;

  AdsManager();
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void RequestReward();
  /// Tells the ad service that the player granted data-protection consent.
  void GrantConsent();
  bool IsHasRewardVideo() const { return _isInitialized && _isVideoLoaded; }
  void ShowReward(const std::string& eventName, const std::string& param, std::function<void()> callBack);

  /// The service's initialisation event: asks for consent where it applies.
  void Init(const std::string& adUnit);

  void OnInitialized(const std::string& adUnitId) override { Init(adUnitId); }
  void OnRewardedVideoLoadedEvent(const std::string& adUnitId) override;
  void OnRewardedVideoExpiredEvent(const std::string& adUnitId) override;
  void OnRewardedVideoShownEvent(const std::string& adUnitId = {}) override;
  void OnRewardedVideoClosedEvent(const std::string& adUnitId) override;
  /// Runs the pending callback, then reports the completion, then asks for the next video.
  void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId = {}, const std::string& label = {},
                                          int amount = 0) override;
  /// Shows the no-video notice; the pending callback is not run.
  void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId = {}, const std::string& errorMsg = {}) override;
  void OnImpressionTrackedEvent(const std::string& adUnitId, const std::string& impressionData) override;

 private:
  std::string FirstUnit() const { return rewardedVideoAdUnit.empty() ? std::string() : rewardedVideoAdUnit.front(); }
  bool subscribed_ = false;
};

}  // namespace game
