#pragma once
// The loading scene's screen and the persistent curtain over every scene.
namespace game {

class UIAllGame;

/// Loading scene: sky backdrop, title and the loading bar driven by PreLoadingControl.
void BuildLoadingUI();

/// The persistent curtain (and consent overlay), unless one exists already.
UIAllGame* BuildCurtain();

}  // namespace game
