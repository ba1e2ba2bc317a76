#pragma once
// The quality upgrade card: second multiplier of level earnings, as a percentage.
#include "game/economy/UpgradeCard.h"

namespace game {

class QualityUpgradeUI : public UpgradeCard {
 protected:
  int Level() const override;
  void SetLevel(int v) override;
  float RowValue(int level) const override;
  int RowCost(int level) const override;
  const char* Label() const override { return "Money Bonus"; }
};

}  // namespace game
