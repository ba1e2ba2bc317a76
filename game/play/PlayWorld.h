#pragma once
// The level-play side of the game: its content, automation and the scene objects it needs.
#include "engine/backend/Backend.h"
#include "engine/core/Transform.h"
#include "game/core/Enums.h"

namespace game {

/// Once per process: loads the product and tool files, registers the `screw` script command and
/// the `model` snapshot member; false after printing the content error.
bool RegisterPlay(const engine::AppConfig& config);

/// In the game scene: the ground the parts of a lost model fall onto, a child of the visible
/// plane so it follows the plane to each product's underside (the plane is shown before anything
/// can fall).
void BuildPlayWorld(engine::Transform* plane);

/// The share of the drive (0..1) at the middle of a band: Bad is [0, percentBad), Good the next
/// percentGood, Perfect the rest (empty when the first two fill the drive). None gives 1.
double BandMiddle(TypeCombo band, double percentBad, double percentGood);

/// The screw of the current stage when it is armed and waiting for a press, else null.
class Screw* ArmedScrew();

}  // namespace game
