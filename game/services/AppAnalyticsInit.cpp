/*
 * Asks the app-analytics service for its status on waking and sets the home screen if it is
 * usable.
 */
#include "game/services/AppAnalyticsInit.h"

#include "engine/platform/Log.h"
#include "game/services/AnalyticsServices.h"

namespace game {

void AppAnalyticsInit::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  auto* app = AnalyticsServices::App();
  if (!app) return;
  app->CheckAndFixDependenciesAsync([](int status) {
    // Looked up again because the service may have changed before the answer arrives.
    auto* service = AnalyticsServices::App();
    if (status == 0) {
      if (service) service->SetCurrentScreen("HomeScreen", " ");
    } else {
      engine::Log::Error("Could not resolve all app-analytics dependencies: " + std::to_string(status));
    }
  });
}

}  // namespace game
