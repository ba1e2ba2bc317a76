/*
 * Adds only a close button to the base panel's behaviour.
 */
#include "game/ui/MascotPanel.h"

#include "game/ui/UIManager.h"

namespace game {

void MascotPanel::Start() {
  // Closing goes through the manager by identifier, and the handler uses nothing of this panel.
  if (auto* b = _btnClose.Get())
    b->Bind("MascotPanel.ClickClose", this, [] { UIManager::I()->Hide(TypePanelUI::PanelMascots, nullptr); });
}

void MascotPanel::ActiveMe(Action callBack) { PanelBase::ActiveMe(std::move(callBack)); }

void MascotPanel::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

}  // namespace game
