#pragma once
// Holds the attribution service's place in the scene; the service itself is driven from the
// analytics facade and the ads manager.
#include "game/core/Singleton.h"

namespace game {

class AttributionManager : public Singleton<AttributionManager> {};

}  // namespace game
