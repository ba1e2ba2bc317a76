/*
 * On start, the live singleton instance initialises the game-analytics service if one is
 * installed.
 */
#include "game/services/ProgressAnalyticsManager.h"

#include "game/services/AnalyticsServices.h"

namespace game {

void ProgressAnalyticsManager::Start() {
  if (!IsInstance()) return;
  if (auto* g = AnalyticsServices::Game()) g->Initialize();
}

}  // namespace game
