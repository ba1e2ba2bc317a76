#pragma once
// Rewarded videos. Stub: there is no ad service yet, so nothing is initialised or loaded and
// ShowReward does nothing; the service's state and its reward and failure events can be set and
// raised by hand until the local ad network lands.
#include <functional>
#include <string>

#include "game/core/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  // The pending request: each ShowReward overwrites it.
  std::string _eventNameReward;
  std::string _paramNameReward;
  std::function<void()> _callBackReward;

  /// Stand-ins for the service's state.
  bool _isInitialized = false;
  bool _isVideoLoaded = false;

  void RequestReward() {}
  /// Tells the ad service that the player granted data-protection consent.
  void GrantConsent() {}

  bool IsHasRewardVideo() const { return _isInitialized && _isVideoLoaded; }
  /// `callBack` runs only when the reward is granted.
  void ShowReward(const std::string& eventName, const std::string& param, std::function<void()> callBack) {
    if (!_isInitialized) return;
    _eventNameReward = eventName;
    _paramNameReward = param;
    _callBackReward = std::move(callBack);
  }

  void OnRewardedVideoReceivedRewardEvent() {
    // Copied: a grant that asks for another video replaces the slot while it runs.
    auto callBack = _callBackReward;
    if (callBack) callBack();
    RequestReward();
  }
  /// Shows the no-video notice; the pending callback is not run.
  void OnRewardedVideoFailedToPlayEvent();
};

}  // namespace game
