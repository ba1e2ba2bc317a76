#pragma once
// One panel registration row.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/PanelBase.h"

namespace game {

struct PanelDTO {
  std::string name;
  TypePanelUI type = TypePanelUI::PanelStart;
  engine::Ref<PanelBase> panel;
};

}  // namespace game
