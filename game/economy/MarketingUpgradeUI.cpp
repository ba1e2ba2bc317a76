#include "game/economy/MarketingUpgradeUI.h"

#include "game/core/GamePlayMananager.h"
#include "game/economy/GameConfig.h"

namespace game {

int MarketingUpgradeUI::Level() const { return GamePlayMananager::I()->MarketingLevel(); }
void MarketingUpgradeUI::SetLevel(int v) { GamePlayMananager::I()->SetMarketingLevel(v); }
float MarketingUpgradeUI::RowValue(int level) const { return GameConfig::I()->GetOfflineEarningConfig(level).value; }
int MarketingUpgradeUI::RowCost(int level) const { return GameConfig::I()->GetOfflineEarningConfig(level).cost; }
// The same on every step and at the end: a whole amount per hour.
std::string MarketingUpgradeUI::ValueText(float v, bool) const { return PerHourText(v); }

}  // namespace game
