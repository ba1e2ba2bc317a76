#pragma once
// Builds the collection screens (tools, products) and their notices (unlock chapter, mission
// complete, rare tool) under the game scene's interface, and their rows of the panel table.
#include <vector>

#include "game/ui/PanelDTO.h"

namespace engine {
class Transform;
}

namespace game {

class ToolPanel;
class ProductPanel;
class PanelUnlockChapter;
class PanelMissionComplete;
class PanelUnlockRareTool;

struct CollectionScreens {
  ToolPanel* tools = nullptr;
  ProductPanel* product = nullptr;
  PanelUnlockChapter* unlockChapter = nullptr;
  PanelMissionComplete* missionComplete = nullptr;
  PanelUnlockRareTool* rareTool = nullptr;
};

/// The lobby screens (tools, products, unlock chapter, mission complete) under `root`, sized from
/// the catalogues (one product page per chapter, one tool slot per tool of a kind): call after the
/// catalogues have their content and after the home screen and the overlay, which they cover.
/// Every panel starts off; one row per panel is appended to `rows`.
CollectionScreens BuildLobbyScreens(engine::Transform* root, std::vector<PanelDTO>& rows);

/// The rare-tool offer under `root`; it covers the win screen that opens it, so build it after.
PanelUnlockRareTool* BuildRareToolPanel(engine::Transform* root, std::vector<PanelDTO>& rows);

}  // namespace game
