#pragma once
// BalanceChart: the balance run's money and level against attempts and against minutes played, as
// a PNG drawn by PLplot (into memory, then written with stb).
#include <string>
#include <vector>

#include "game/scenes/AutoPlayer.h"

namespace game {

class BalanceChart {
 public:
  /// False with the reason when there is nothing to draw, no PLplot, or the file cannot be written.
  static bool Write(const std::vector<AutoPlayer::Row>& rows, const std::string& pngPath, std::string& error);
};

}  // namespace game
