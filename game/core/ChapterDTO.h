#pragma once
// One chapter of twelve levels.
#include <string>

namespace game {

struct ChapterDTO {
  std::string name;
  int costUnlock = 0;
};

}  // namespace game
