#include "game/scenes/GameSceneUI.h"

#include "engine/backend/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/EconomyScreens.h"
#include "game/scenes/HomeScreen.h"
#include "game/scenes/HudScreens.h"
#include "game/scenes/PanelsBuilder.h"
#include "game/scenes/StandInPanels.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelNoAds.h"
#include "game/ui/StartPanelScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStyle.h"

namespace game {

void BuildGameUI(UIManager& ui) {
  auto* canvas = engine::ui::Canvas::Create("Canvas", 0)->transform();
  // Drawing order: the HUD under the home screen under the overlay, then every pop-up.
  auto* inGame = BuildInGame(canvas);
  auto* start = BuildStart(canvas);
  auto* allGame = BuildAllGame(canvas);
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelStart, start));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelInGame, inGame));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelAllGame, allGame));
  BuildStandIns(canvas, ui);
  BuildLobbyScreens(canvas, ui._panelDTOs);
  // The end-of-level and pop-up panels cover all of the above.
  PanelsSetup panels;
  panels.root = UIStyle::Full("Panels", canvas);
  panels.rows = &ui._panelDTOs;
  panels.upgradeCardsLayer = start->_upgradeContain->GetComponent<engine::ui::Canvas>();
  panels.devTools = engine::App::config().dev;
  auto built = BuildPanels(panels);
  // The rare-tool offer covers the win screen that opens it; the no-video notice covers both.
  BuildRareToolPanel(panels.root, ui._panelDTOs);
  if (built.noAds) built.noAds->transform()->SetAsLastSibling();
}

}  // namespace game
