#include "game/scenes/GameSceneUI.h"

#include "engine/backend/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/EconomyPanelsBuilder.h"
#include "game/scenes/CollectionScreens.h"
#include "game/scenes/HomeScreen.h"
#include "game/scenes/HudScreens.h"
#include "game/scenes/PanelsBuilder.h"
#include "game/scenes/UpgradeCardsBuilder.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelNoAds.h"
#include "game/ui/PanelRating.h"
#include "game/ui/StartPanelScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStyle.h"

namespace game {

void BuildGameUI(UIManager& ui) {
  auto* root = engine::ui::Canvas::Create("Canvas", 0);
  // Sized for the screen before anything is built in it: sized when it wakes, it would lay out
  // again the whole interface built under it.
  root->LayoutRoot();
  auto* canvas = root->transform();
  // Drawing order: the HUD under the home screen under the overlay, then every pop-up.
  auto* inGame = BuildInGame(canvas);
  auto* start = BuildStart(canvas);
  BuildUpgradeCards(start->_upgradeContain->transform());
  auto* allGame = BuildAllGame(canvas);
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelStart, start));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelInGame, inGame));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelAllGame, allGame));
  // The special-level offer covers the home screen; the end-of-level and pop-up panels cover all
  // of the above.
  auto* offers = UIStyle::Full("Offers", canvas);
  // The collection screens and their notices cover the home screen too.
  BuildLobbyScreens(canvas, ui._panelDTOs);
  PanelsSetup panels;
  panels.root = UIStyle::Full("Panels", canvas);
  panels.rows = &ui._panelDTOs;
  panels.upgradeCardsLayer = start->_upgradeContain->GetComponent<engine::ui::Canvas>();
  panels.devTools = engine::App::config().dev;
  BuiltPanels built = BuildPanels(panels);
  // The offline earnings can come back over any screen, the win screen and its rating prompt
  // included; only the no-video notice of its own video covers it.
  auto* popUps = UIStyle::Full("EconomyPopUps", panels.root);
  if (built.noAds) popUps->SetSiblingIndex(built.noAds->transform()->GetSiblingIndex());
  BuildEconomyPanels(offers, popUps, &ui._panelDTOs);
  // The rare-tool offer covers the win screen that opens it; the rating prompt that the same win
  // may open, the offline earnings and the no-video notice cover it. Under the offer the prompt
  // could not be answered, and the offer's buttons reload the scene: it shows first, the offer when
  // it closes.
  if (auto* rare = BuildRareToolPanel(panels.root, ui._panelDTOs))
    rare->transform()->SetSiblingIndex(built.rating ? built.rating->transform()->GetSiblingIndex()
                                                    : popUps->GetSiblingIndex());
}

}  // namespace game
