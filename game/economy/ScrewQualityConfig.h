#pragma once
// One row of an upgrade table: row k is both the effect of level k and the price of reaching it.
#include <string>

namespace game {

struct ScrewQualityConfig {
  std::string name;
  int level = 0;
  float value = 0.f;
  int cost = 0;
  bool operator==(const ScrewQualityConfig&) const = default;
};

}  // namespace game
