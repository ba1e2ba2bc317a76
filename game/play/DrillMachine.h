#pragma once
// DrillMachine: a drill whose root takes the rotation authored for each screw.
#include "game/play/ToolDrill.h"

namespace game {

class DrillMachine : public ToolDrill {
 public:
  void PrepareDoDrill(const ModelGameDTO& dTO) override;
};

}  // namespace game
