/*
 * Closes the notice through the panel manager, with no completion callback.
 */
#include "game/ui/PanelNoAds.h"

#include "game/ui/UIManager.h"

namespace game {

void PanelNoAds::ClickOK() { UIManager::I()->Hide(TypePanelUI::PanelNoAds, nullptr); }

}  // namespace game
