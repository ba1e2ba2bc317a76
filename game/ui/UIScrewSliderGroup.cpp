/*
 * Switches on one mark per stage, optionally spaces them evenly about the centre, and colours them
 * one at a time. SetUpUI must run before Fill, which rejects indexes beyond the count given there.
 */
#include "game/ui/UIScrewSliderGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIScrewSliderGroup::SetUpUI(int count) {
  _count = count;
  for (size_t i = 0; i < uIScrewSliderItems.size(); ++i) {
    auto* item = uIScrewSliderItems[i].Get();
    if (!item) continue;
    bool used = static_cast<int>(i) < count;
    item->gameObject()->SetActive(used);
    if (used) item->SetUpUI();
  }
  // Without a positive spacing the marks keep their authored places.
  if (_spacing <= 0.f) return;
  int shown = std::min(count, static_cast<int>(uIScrewSliderItems.size()));
  for (int i = 0; i < shown; ++i) {
    auto* item = uIScrewSliderItems[static_cast<size_t>(i)].Get();
    auto* rt = item ? dynamic_cast<engine::ui::RectTransform*>(item->transform()) : nullptr;
    // Three marks at spacing 40 land at -40, 0 and 40; four land at -60, -20, 20 and 60. The
    // height is kept.
    if (rt) rt->SetAnchoredPosition({(static_cast<float>(i) - (shown - 1) * 0.5f) * _spacing, rt->anchoredPosition().y});
  }
}

void UIScrewSliderGroup::Fill(int value, engine::Color color) {
  // The count can exceed the authored marks, so both limits are checked.
  if (value < 0 || value >= _count || static_cast<size_t>(value) >= uIScrewSliderItems.size() ||
      !uIScrewSliderItems[static_cast<size_t>(value)]) {
    engine::Log::Error("BUG");
    return;
  }
  uIScrewSliderItems[static_cast<size_t>(value)]->EnableFill(color);
}

}  // namespace game
