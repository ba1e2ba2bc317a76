#pragma once
// The capacity upgrade card: level earnings, as a percentage.
#include "game/economy/UpgradeCard.h"

namespace game {

class CapacityUpgradeUI : public UpgradeCard {
 protected:
  int Level() const override;
  void SetLevel(int v) override;
  float RowValue(int level) const override;
  int RowCost(int level) const override;
  const char* Label() const override { return "Screw Quality"; }
};

}  // namespace game
