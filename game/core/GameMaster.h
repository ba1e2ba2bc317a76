#pragma once
// Start-up checks, once per app process: frame rate, the offline-earnings pop-up, and the
// consecutive-day mission counter.
#include "engine/core/Component.h"

namespace game {

class GameMaster : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
