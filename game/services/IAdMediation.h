#pragma once
// The ad-mediation service as the game uses it: rewarded videos per ad unit, its events, and the
// data-protection consent question. The local ad network stands in for a real one; a studio's
// network plugs in behind the same two interfaces.
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Receives the service's events, always on the main thread.
class AdMediationListener {
 public:
  virtual ~AdMediationListener() = default;
  virtual void OnInitialized(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoLoadedEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoExpiredEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoShownEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoClosedEvent(const std::string& adUnitId) = 0;
  virtual void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                                  int amount) = 0;
  virtual void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& errorMsg) = 0;
  virtual void OnImpressionTrackedEvent(const std::string& adUnitId, const std::string& impressionData) = 0;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;
  /// Starts the service for these units; it reports OnInitialized when it is ready.
  virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual bool IsSdkInitialized() const = 0;
  virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
  virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedVideo(const std::string& adUnitId) = 0;
  /// Whether data-protection rules apply to this user; no value when the service cannot tell.
  virtual std::optional<bool> IsGdprApplicable() const = 0;
  virtual void GrantConsent() = 0;
  /// Delivers what happened since the last call, in order; called once a frame.
  virtual void Update(float deltaTime) = 0;

  virtual void Subscribe(AdMediationListener* listener) = 0;
  virtual void Unsubscribe(AdMediationListener* listener) = 0;

  /// The service the game talks to (null: none, every call is skipped).
  static IAdMediation* Current();
  static void SetCurrent(IAdMediation* service);
};

}  // namespace game
