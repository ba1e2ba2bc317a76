/*
 * Resets the prompt on opening, fills stars as they are tapped and closes through the panel
 * manager. Until a star is tapped the not-now button shows; the first tap swaps it for the rate
 * and later buttons.
 */
#include "game/ui/PanelRating.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
void SetOn(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (auto* go = ref.Get()) go->SetActive(on);
}
}  // namespace

void PanelRating::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  for (auto& fill : _starFills) SetOn(fill, false);
  SetOn(_btnNotNow, true);
  SetOn(_btnRate, false);
  SetOn(_btnLater, false);
}

void PanelRating::ClickStar(int id) {
  // Refills the whole row, so a lower second choice empties the stars above it: id 2 fills stars
  // 0, 1 and 2 and clears the rest.
  for (size_t i = 0; i < _starFills.size(); ++i) SetOn(_starFills[i], static_cast<int>(i) <= id);
  SetOn(_btnNotNow, false);
  SetOn(_btnRate, true);
  SetOn(_btnLater, true);
}

void PanelRating::ClickRate() {
  // Set whatever number of stars was chosen.
  engine::PlayerPrefs::SetInt(kKeyRated, 1);
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
  UIManager::I()->Hide(TypePanelUI::PanelRating, nullptr);
  ServicesManager::I()->ButtonClick("PanelRating", "Button_Rate");
}

void PanelRating::ClickClose() {
  UIManager::I()->Hide(TypePanelUI::PanelRating, nullptr);
  ServicesManager::I()->ButtonClick("PanelRating", "Button_Close");
}

}  // namespace game
