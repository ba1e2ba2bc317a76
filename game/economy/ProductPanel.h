#pragma once
// Product and chapter screen. Stub: filling itself for the current level does nothing yet.
#include "game/ui/PanelBase.h"

namespace game {

class ProductPanel : public PanelBase {
 public:
  void Init() {}
};

}  // namespace game
