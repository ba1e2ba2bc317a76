#pragma once
// One difficulty profile: combo bands, drive time and grace time.
#include <string>

#include "game/core/ComboDTO.h"
#include "game/core/Enums.h"

namespace game {

struct LevelDifficult {
  std::string name;
  TypeLevelDifficult type = TypeLevelDifficult::Easy;
  ComboDTO comboConfig;
  float duration = 1.0f;
  float tolerance = 0.1f;
};

}  // namespace game
