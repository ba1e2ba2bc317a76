#include "game/ui/PanelTutorial.h"

#include "game/core/Static.h"
#include "game/services/ServicesManager.h"

namespace game {

void PanelTutorial::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  _isShow = true;
  ShowTutUpgrade();
}

void PanelTutorial::DeActiveMe(Action callBack) {
  PanelBase::DeActiveMe(std::move(callBack));
  _isShow = false;
  HideTutUpgrade();
}

void PanelTutorial::ShowTutUpgrade() {
  // No video offers on the cards while the tutorial runs; the next scene load restores them.
  Static::IsCanWatchAdsInMainMenu = false;
  auto* layer = _canvasUpgradeContains.Get();
  if (layer) layer->SetOverrideSorting(true);
  if (auto* group = _tutUpgradeContains.Get()) group->SetActive(true);
  for (auto& sp : _tutUpgradeSp)
    if (auto* go = sp.Get()) go->SetActive(true);
  if (auto* anchor = _pointerAnchor.Get(); anchor && layer) {
    if (auto* parent = dynamic_cast<engine::ui::RectTransform*>(anchor->parent())) {
      engine::Vector2 local = parent->ScreenToLocal(layer->rectTransform()->ScreenCenter());
      // ScreenToLocal is relative to the parent's pivot; the anchor sits at the parent's centre.
      engine::Vector2 pivotToCentre = parent->rect().center();
      anchor->SetAnchoredPosition(local - pivotToCentre);
    }
  }
  ServicesManager::I()->TutorialBegin();
}

void PanelTutorial::HideTutUpgrade() {
  if (auto* layer = _canvasUpgradeContains.Get()) layer->SetOverrideSorting(false);
  for (auto& sp : _tutUpgradeSp)
    if (auto* go = sp.Get()) go->SetActive(false);
  ServicesManager::I()->TutorialEnd();
}

}  // namespace game
