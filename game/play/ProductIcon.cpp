/*
 * Leaves the picture itself to IconCamera and supplies the callback that prepares a product: it
 * hides the stage screws and sets viewFrom to the offset from the product to _posCamWin, when
 * there is one.
 */
#include "game/play/ProductIcon.h"

#include "game/play/ModelGame.h"
#include "game/play/Screw.h"

namespace game {

engine::SpritePtr ProductIcon::Get(const std::string& productName) {
  return IconCamera::Get(productName, [](engine::GameObject* go, engine::Vector3& viewFrom) {
    auto* model = go->GetComponent<ModelGame>();
    if (!model) return false;
    for (const auto& s : model->ObjectGameStates())
      if (s.screw) s.screw->gameObject()->SetActive(false);
    // From where the win view looks, a little above.
    if (model->_posCamWin) viewFrom = model->_posCamWin->position() - go->transform()->position();
    return true;
  });
}

}  // namespace game
