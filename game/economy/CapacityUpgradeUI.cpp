/*
 * Connects the card to its data: the level is read and written through GamePlayMananager, while
 * value and cost come from GameConfig's screw quality rows, extrapolated past the table's end.
 */
#include "game/economy/CapacityUpgradeUI.h"

#include "game/core/GamePlayMananager.h"
#include "game/economy/GameConfig.h"

namespace game {

int CapacityUpgradeUI::Level() const { return GamePlayMananager::I()->CapacityLevel(); }
void CapacityUpgradeUI::SetLevel(int v) { GamePlayMananager::I()->SetCapacityLevel(v); }
float CapacityUpgradeUI::RowValue(int level) const { return GameConfig::I()->GetScrewQualityConfig(level).value; }
int CapacityUpgradeUI::RowCost(int level) const { return GameConfig::I()->GetScrewQualityConfig(level).cost; }

}  // namespace game
