/*
 * Lowers the main-menu ad flag around its event and empties the event lists; a new list must be
 * added to Clear too.
 */
#include "game/core/EventManager.h"

#include "game/core/Static.h"

namespace game {

void EventManager::WatchAdsInMainMenu() {
  // Set before the raise, so listeners already see it lowered.
  Static::IsCanWatchAdsInMainMenu = false;
  _onWatchAdsInMainMenu.Raise();
}

void EventManager::Clear() {
  _onUpdateMoney.Clear();
  _onInitGame.Clear();
  _onStartGame.Clear();
  _onWatchAdsInMainMenu.Clear();
  _onUpgradeItem.Clear();
  _onUpdateScore.Clear();
  _onSkinChange.Clear();
}

}  // namespace game
