#pragma once
// Every script command and snapshot member of the game, registered in one place: a new command
// or member is added in Automation.cpp.

namespace game {

/// Once per process: the commands `screw`, `until`, `screenshot` (and the toolkit's `tap`), and
/// the snapshot members after the engine's own, in this order: model, state, Level_Playing, LEVEL,
/// MONEY, CapacityLevel, QualityLevel, MarketingLevel, Money_In_Game, combos, save, static,
/// labels, panels_on, camera.
void RegisterGameAutomation();

}  // namespace game
