#pragma once
// Initialises the game-analytics service before its first frame.
#include "game/core/Singleton.h"

namespace game {

class ProgressAnalyticsManager : public Singleton<ProgressAnalyticsManager> {
 public:
  void Start() override;
};

}  // namespace game
