#pragma once
// Prepares the app-analytics service when it is created: checks its dependencies, then opens on the
// home screen.
#include "game/core/Singleton.h"

namespace game {

class AppAnalyticsInit : public Singleton<AppAnalyticsInit> {
 public:
  void Awake() override;
};

}  // namespace game
