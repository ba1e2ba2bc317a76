#pragma once
// The analytics services the facade reports to. Each may be null (no such service): reports to it
// are skipped. The scenes install the local sinks; tests install their own.
#include "game/services/IAnalyticsDelivery.h"
#include "game/services/IAppAnalytics.h"
#include "game/services/IAttribution.h"
#include "game/services/IGameAnalytics.h"

namespace game {

class AnalyticsServices {
 public:
  static IAppAnalytics* App() { return app_; }
  static IGameAnalytics* Game() { return game_; }
  static IAttribution* Attribution() { return attribution_; }
  /// Null when nothing delivers the records anywhere.
  static IAnalyticsDelivery* Delivery() { return delivery_; }
  static void SetDelivery(IAnalyticsDelivery* delivery) { delivery_ = delivery; }
  /// How long a pause or a quit may wait for the last records to go out.
  static inline double flushSeconds = 2.0;
  static void Set(IAppAnalytics* app, IGameAnalytics* game, IAttribution* attribution) {
    app_ = app;
    game_ = game;
    attribution_ = attribution;
  }

 private:
  static inline IAppAnalytics* app_ = nullptr;
  static inline IGameAnalytics* game_ = nullptr;
  static inline IAttribution* attribution_ = nullptr;
  static inline IAnalyticsDelivery* delivery_ = nullptr;
};

}  // namespace game
