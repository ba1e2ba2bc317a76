#include "game/core/AuthorCommands.h"

namespace game {

// Stub: the level-play work registers its authoring commands here.
void RegisterPlayAuthorCommands() {}

}  // namespace game
