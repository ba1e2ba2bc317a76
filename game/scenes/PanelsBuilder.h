#pragma once
// Builds the end-of-level and pop-up panels (win, lose, tutorial, mascot, settings, rating, the
// no-video notice) under the game scene's interface root, and their rows of the panel table.
#include <string>
#include <vector>

#include "game/ui/PanelDTO.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Canvas;
}

namespace game {

class WinPanelScript;
class LosePanelScript;
class PanelTutorial;
class PanelRating;
class SettingPanelScript;
class PanelNoAds;
class MascotPanel;
class UITest;

/// Default privacy-policy page of the settings panel; a setting, replaceable per build.
inline constexpr const char* kPrivacyPolicyUrl = "https://perfecttorque.example.com/privacy";

struct PanelsSetup {
  /// Full-screen element under the game scene's root canvas (1080 x 1920 reference units).
  engine::Transform* root = nullptr;
  /// The panel manager's registration list (UIManager::_panelDTOs); one row is appended per panel.
  std::vector<PanelDTO>* rows = nullptr;
  /// The home screen's upgrade-card holder layer, which the tutorial lifts above its dimming; may
  /// be null (the tutorial then only dims).
  engine::ui::Canvas* upgradeCardsLayer = nullptr;
  /// Sort order the tutorial's pointers draw at: above the lifted upgrade layer.
  int tutorialPointerOrder = 20;
  /// Attaches UITest (keys W, P, SPACE, M); development builds only (AppConfig::dev).
  bool devTools = false;
  std::string privacyUrl = kPrivacyPolicyUrl;
};

struct BuiltPanels {
  WinPanelScript* win = nullptr;
  LosePanelScript* lose = nullptr;
  PanelTutorial* tutorial = nullptr;
  PanelRating* rating = nullptr;
  SettingPanelScript* setting = nullptr;
  PanelNoAds* noAds = nullptr;
  MascotPanel* mascot = nullptr;
  UITest* uiTest = nullptr;  // null unless devTools
};

/// Call while the game scene is being built (inside its BuildScope), after the home screen, the
/// HUD and the overlay, since panels draw in hierarchy order and these must cover them. Draw order
/// among them: win, lose, tutorial, mascot, settings, rating, notice (the notice covers all; the
/// rating prompt covers the win screen it opens with). Every panel starts off.
BuiltPanels BuildPanels(const PanelsSetup& setup);

}  // namespace game
