#pragma once
// The game scene's interface, built in code on the 1080 x 1920 portrait reference. Each screen
// group has its own builder file in this folder; this one puts them on the canvas in order.
namespace game {

class UIManager;

/// Game scene: the canvas with every panel, in drawing order (later covers earlier), and the panel
/// table of `ui` (its _panelDTOs). Call while the scene is being built, before the manager wakes.
void BuildGameUI(UIManager& ui);

}  // namespace game
