#pragma once
// Registers the game's scenes with the scene manager: 0 loading, 1 game.
#include "engine/backend/Backend.h"

namespace game {

/// Registers the scene builders and the game's script commands and snapshot members; returns
/// false (after printing one error line naming the file and field) when content fails to load.
bool RegisterScenes(const engine::AppConfig& config);

}  // namespace game
