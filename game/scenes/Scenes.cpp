#include "game/scenes/Scenes.h"

namespace game {

bool RegisterScenes(const engine::AppConfig&) { return true; }

}  // namespace game
