#pragma once
// One panel registration row of the panel manager.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/PanelBase.h"

namespace game {

struct PanelDTO {
  /// Editor label, the name of `type`; unused at run time.
  std::string name;
  TypePanelUI type = TypePanelUI::PanelStart;
  engine::Ref<PanelBase> panel;

  static PanelDTO Make(TypePanelUI type, PanelBase* panel) { return {ToString(type), type, panel}; }
};

}  // namespace game
