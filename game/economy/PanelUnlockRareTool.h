#pragma once
// Rare-tool reward panel. Stub: it only holds the tool it offers; its look and buttons come with
// the tool collection screens.
#include "game/economy/ToolDTO.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelUnlockRareTool : public PanelBase {
 public:
  ToolDTO _toolDTO;

  void SetRareTool(const ToolDTO& tool) { _toolDTO = tool; }
};

}  // namespace game
