/*
 * Spreads a list of tools over the page's slots by index and looks a slot up by its position.
 */
#include "game/economy/UIToolPage.h"

#include "engine/core/GameObject.h"

namespace game {

void UIToolPage::LoadUI(const std::vector<ToolDTO>& dTOs) {
  for (size_t i = 0; i < uIToolItems.size(); ++i) {
    auto* item = uIToolItems[i].Get();
    if (!item) continue;
    bool filled = i < dTOs.size();
    // With 12 slots and 9 tools, slots 9 to 11 are switched off.
    item->gameObject()->SetActive(filled);
    if (filled) item->LoadUI(dTOs[i]);
  }
}

UIToolItem* UIToolPage::GetUIToolItem(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= uIToolItems.size()) return nullptr;
  return uIToolItems[static_cast<size_t>(id)].Get();
}

}  // namespace game
