#pragma once
// The marketing upgrade card: money earned per hour away.
#include "game/economy/UpgradeCard.h"

namespace game {

class MarketingUpgradeUI : public UpgradeCard {
 protected:
  int Level() const override;
  void SetLevel(int v) override;
  float RowValue(int level) const override;
  int RowCost(int level) const override;
  float Shown(float rowValue) const override { return rowValue; }
  std::string ValueText(float v, bool done) const override;
  const char* Label() const override { return "Offline Earnings"; }
};

}  // namespace game
