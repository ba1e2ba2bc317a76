/*
 * Feeds the upgrade card from two places: the current level lives in GamePlayMananager, while each
 * row's effect and price are read from GameConfig's money bonus table.
 */
#include "game/economy/QualityUpgradeUI.h"

#include "game/core/GamePlayMananager.h"
#include "game/economy/GameConfig.h"

namespace game {

int QualityUpgradeUI::Level() const { return GamePlayMananager::I()->QualityLevel(); }
void QualityUpgradeUI::SetLevel(int v) { GamePlayMananager::I()->SetQualityLevel(v); }
float QualityUpgradeUI::RowValue(int level) const { return GameConfig::I()->GetMoneyBonusConfig(level).value; }
int QualityUpgradeUI::RowCost(int level) const { return GameConfig::I()->GetMoneyBonusConfig(level).cost; }

}  // namespace game
