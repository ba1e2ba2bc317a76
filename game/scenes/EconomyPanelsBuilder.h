#pragma once
// Builds the offline-earnings panel and the special-level offer, off, with their rows of the
// panel table.
#include <vector>

#include "game/ui/PanelDTO.h"

namespace engine {
class Transform;
}

namespace game {

class PanelOfflineEarning;
class PanelSpecialLevel;

struct BuiltEconomyPanels {
  PanelSpecialLevel* specialLevel = nullptr;
  PanelOfflineEarning* offlineEarning = nullptr;
};

/// The special-level offer under `offerRoot` and the offline-earnings panel under `popUpRoot`
/// (they draw in hierarchy order: the offer over the home screen, the offline earnings over the
/// end-of-level screens too). One row per panel is appended to `rows` when given.
BuiltEconomyPanels BuildEconomyPanels(engine::Transform* offerRoot, engine::Transform* popUpRoot,
                                      std::vector<PanelDTO>* rows);

}  // namespace game
