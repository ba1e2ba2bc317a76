#pragma once
// Development aid, attached only in development builds: W shows the win screen, P the product
// screen, SPACE hides the win screen, M adds 1000000000 money.
#include "engine/core/Component.h"

namespace game {

class UITest : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
