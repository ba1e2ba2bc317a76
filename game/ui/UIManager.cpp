/*
 * Turns the authored list into a table indexed by panel identifier, then routes each open and
 * close request to the panel in that slot. The product and tools panels are left hidden after
 * set-up. A request for an unregistered panel logs a warning and its callback is not run.
 */
#include "game/ui/UIManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace game {

void UIManager::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  Init();
}

void UIManager::Init() {
  for (const auto& row : _panelDTOs) {
    const size_t i = Slot(row.type);
    if (i >= kPanelTypes) continue;  // no panel of that identifier can be asked for
    // Tracked apart from the panel reference, so a row whose panel is empty still claims its
    // identifier.
    if (_registered[i]) {
      engine::Log::Warning(ToString(row.type) + "has been register !");
      continue;
    }
    _registered[i] = true;
    _mapper[i] = row.panel;
  }
  // On and off once, so the product screen's children run their creation set-up while hidden.
  if (auto* product = GetPanel<PanelBase>(TypePanelUI::PanelProduct)) {
    product->gameObject()->SetActive(true);
    product->gameObject()->SetActive(false);
  }
  if (auto* tools = GetPanel<PanelBase>(TypePanelUI::PanelTools)) tools->gameObject()->SetActive(false);
}

void UIManager::Show(TypePanelUI type, Action callBack, float delay) {
  if (delay != 0.f) {
    // The routine calls Show again with delay 0, which takes the immediate path below and so
    // cannot loop.
    StartCoroutine(IEShow(type, std::move(callBack), delay));
    return;
  }
  if (auto* panel = GetPanel<PanelBase>(type))
    panel->ActiveMe(std::move(callBack));
  else
    engine::Log::Warning(ToString(type) + " not register");
}

void UIManager::Hide(TypePanelUI type, Action callBack) {
  if (auto* panel = GetPanel<PanelBase>(type))
    panel->DeActiveMe(std::move(callBack));
  else
    engine::Log::Warning(ToString(type) + "not register");
}

engine::Routine UIManager::IEShow(TypePanelUI type, Action callBack, float delay) {
  co_await engine::WaitForSeconds(delay);
  Show(type, std::move(callBack), 0.f);
}

bool UIManager::IsPanelOn(TypePanelUI type) const {
  auto* panel = GetPanel<PanelBase>(type);
  // Tests the panel's own flag, so an inactive parent does not make it count as off.
  return panel && panel->gameObject()->activeSelf();
}

}  // namespace game
