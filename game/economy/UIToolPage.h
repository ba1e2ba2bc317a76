#pragma once
// One page of the tool collection: its slots, left to right, top to bottom.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/ToolDTO.h"
#include "game/economy/UIToolItem.h"

namespace game {

class UIToolPage : public engine::Component {
 public:
  std::vector<engine::Ref<UIToolItem>> uIToolItems;

  /// Slot i shows dTOs[i]; a slot past the list is switched off, a tool past the slots is left out.
  void LoadUI(const std::vector<ToolDTO>& dTOs);
  /// Slot `id`, or null.
  UIToolItem* GetUIToolItem(int id) const;
};

}  // namespace game
