#pragma once
// The play screens: the HUD shown while a level is played, and the overlay of money, level and
// stage marks over the home and play screens.
namespace engine {
class Transform;
}

namespace game {

class PanelAllGame;
class PanelInGame;

/// The HUD: the hold hint, the replay button and the combo texts. Starts off.
PanelInGame* BuildInGame(engine::Transform* canvas);

/// The overlay: money and level pills, the settings button and the stage marks.
PanelAllGame* BuildAllGame(engine::Transform* canvas);

}  // namespace game
