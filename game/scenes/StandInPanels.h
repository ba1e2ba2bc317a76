#pragma once
// Stand-ins for panels that later work fills in, so that no flow is left without a way on.
namespace engine {
class Transform;
}

namespace game {

class UIManager;

/// The special-level offer's stand-in (decline only), off, with its row in `ui`'s panel table.
void BuildStandIns(engine::Transform* canvas, UIManager& ui);

}  // namespace game
