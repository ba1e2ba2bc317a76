#include "game/play/ToolIcon.h"

#include "game/play/IconCamera.h"
#include "game/play/ToolDrill.h"

namespace game {

engine::SpritePtr ToolIcon::Get(const std::string& rigName) {
  return IconCamera::Get(rigName, [](engine::GameObject* go, engine::Vector3& viewFrom) {
    if (!go->GetComponent<ToolDrill>()) return false;
    // A three-quarter view from the front, a little above, so the arm or bit reads as a shape.
    viewFrom = {0.7f, 0.45f, -1.f};
    return true;
  });
}

}  // namespace game
