#pragma once
// One stage of a level model: its index and the screw driven in it.
#include <string>

#include "engine/core/Ref.h"

namespace game {

class Screw;

struct ModelGameDTO {
  /// Editor label: the stage index as text.
  std::string name;
  int id = 0;
  engine::Ref<game::Screw> screw;
};

}  // namespace game
