#pragma once
// Tuvit: the hand screwdriver; it keeps its authored orientation at every screw.
#include "game/play/ToolDrill.h"

namespace game {

class Tuvit : public ToolDrill {};

}  // namespace game
