#pragma once
// One stage of a level model. Stub: the level-play work fills in the stage's fields.

namespace game {

struct ModelGameDTO {};

}  // namespace game
