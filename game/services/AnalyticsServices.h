#pragma once
// The analytics services the facade reports to. Each may be null (no such service): reports to it
// are skipped. The scenes install the local sinks; tests install their own.
#include "game/services/IAppAnalytics.h"
#include "game/services/IAttribution.h"
#include "game/services/IGameAnalytics.h"

namespace game {

class AnalyticsServices {
 public:
  static IAppAnalytics* App() { return app_; }
  static IGameAnalytics* Game() { return game_; }
  static IAttribution* Attribution() { return attribution_; }
  static void Set(IAppAnalytics* app, IGameAnalytics* game, IAttribution* attribution) {
    app_ = app;
    game_ = game;
    attribution_ = attribution;
  }

 private:
  static inline IAppAnalytics* app_ = nullptr;
  static inline IGameAnalytics* game_ = nullptr;
  static inline IAttribution* attribution_ = nullptr;
};

}  // namespace game
