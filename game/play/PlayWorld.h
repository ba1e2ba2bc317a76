#pragma once
// The level-play side of the game: its content, automation and the scene objects it needs.
#include "engine/backend/Backend.h"

namespace game {

/// Once per process: loads the product and tool files, registers the `screw` script command and
/// the `model` snapshot member; false after printing the content error.
bool RegisterPlay(const engine::AppConfig& config);

/// In the game scene: the ground the parts of a lost model fall onto (it stays solid while the
/// visible plane is hidden).
void BuildPlayWorld();

/// The screw of the current stage when it is armed and waiting for a press, else null.
class Screw* ArmedScrew();

}  // namespace game
