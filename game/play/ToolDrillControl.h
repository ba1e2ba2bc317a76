#pragma once
// Drill-tool holder of the scene. Stub until the drill tools land.
#include "engine/core/Component.h"

namespace game {

class ToolDrillControl : public engine::Component {};

}  // namespace game
