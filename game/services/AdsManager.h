#pragma once
// Rewarded videos. Stub: loading a video does nothing yet.
#include "game/core/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  void RequestReward() {}
  /// Tells the ad service that the player granted data-protection consent.
  void GrantConsent() {}
};

}  // namespace game
