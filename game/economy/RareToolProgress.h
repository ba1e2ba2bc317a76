#pragma once
// A rare-reward threshold: the cumulative count of new levels at which the next reward falls due.
#include <string>

namespace game {

struct RareToolProgress {
  std::string name;
  int levelDone = 0;
};

}  // namespace game
