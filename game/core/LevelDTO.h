#pragma once
// One level of the catalogue.
#include <string>

#include "game/core/Enums.h"

namespace game {

struct LevelDTO {
  std::string name;
  int id = 0;
  /// Name of the level's model template in the prefab library.
  std::string modelGame;
  double baseCoin = 0.0;
  bool isSpecialLevel = false;
  int moneyBonus = 0;
  TypeLevelDifficult typeDifficult = TypeLevelDifficult::Easy;
};

}  // namespace game
