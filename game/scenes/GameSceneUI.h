#pragma once
// The interface of the two scenes, built in code on the 1080 x 1920 portrait reference.
namespace game {

class UIManager;
class UIAllGame;

/// Game scene: the canvas with every panel, in drawing order (later covers earlier), and the panel
/// table of `ui` (its _panelDTOs). Call while the scene is being built, before the manager wakes.
void BuildGameUI(UIManager& ui);

/// Loading scene: sky backdrop, title and the loading bar driven by PreLoadingControl.
void BuildLoadingUI();

/// The persistent curtain (and consent overlay), unless one exists already.
UIAllGame* BuildCurtain();

/// The interface's script command `until PANEL [S]`, the toolkit's `tap`, and the snapshot members
/// `labels` and `panels_on`.
void RegisterScreenAutomation();

}  // namespace game
