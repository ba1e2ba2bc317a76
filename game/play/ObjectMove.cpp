/*
 * Slides a part into place: `SetUp` stores its resting position, offsets it by `_posStart` and
 * hides it; `DoAction` shows it and tweens it back.
 */
#include "game/play/ObjectMove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace game {

void ObjectMove::SetUp() {
  // The part must be at rest here, as its current position becomes the target.
  _posMoveTo = transform()->localPosition();
  transform()->SetLocalPosition(_posStart + _posMoveTo);
  gameObject()->SetActive(false);
}

void ObjectMove::DoAction(std::function<void()> action, float timeMove) {
  gameObject()->SetActive(true);
  engine::tween::DOLocalMove(transform(), _posMoveTo, timeMove).OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace game
