#pragma once
// Notice that no video is available, shown by the ad manager when a video fails to play.
#include "game/ui/PanelBase.h"

namespace game {

class PanelNoAds : public PanelBase {
 public:
  void ClickOK();
};

}  // namespace game
