#include "game/ui/UIScrewSliderGroup.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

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
}

void UIScrewSliderGroup::Fill(int value, engine::Color color) {
  if (value < 0 || value >= _count || static_cast<size_t>(value) >= uIScrewSliderItems.size() ||
      !uIScrewSliderItems[static_cast<size_t>(value)]) {
    engine::Log::Error("BUG");
    return;
  }
  uIScrewSliderItems[static_cast<size_t>(value)]->EnableFill(color);
}

}  // namespace game
