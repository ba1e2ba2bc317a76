#pragma once
// In-game HUD. Stub: the replay button switch only.
#include "game/ui/PanelBase.h"

namespace game {

class PanelInGame : public PanelBase {
 public:
  void HideButtonReplay() {}
};

}  // namespace game
