#pragma once
// The home screen: the level reward card, the upgrade card holder, Start and the side buttons.
namespace engine {
class Transform;
}

namespace game {

class StartPanelScript;

/// The home screen, on; its upgrade holder has a canvas of its own (the tutorial lifts it).
StartPanelScript* BuildStart(engine::Transform* canvas);

}  // namespace game
