#pragma once
// Analytics facade. Stub: fire-and-forget level reports with empty bodies.
#include "game/core/Singleton.h"

namespace game {

class ServicesManager : public Singleton<ServicesManager> {
 public:
  void LevelStart() {}
  void LevelComplete() {}
  void GameOver() {}
};

}  // namespace game
