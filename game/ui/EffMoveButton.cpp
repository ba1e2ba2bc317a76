/*
 * Two linear moves start each other on completion, so a round trip takes twice _timeMove.
 */
#include "game/ui/EffMoveButton.h"

#include "engine/ui/UITweens.h"

namespace game {

using engine::tween::Ease;

void EffMoveButton::Awake() { _rect = dynamic_cast<engine::ui::RectTransform*>(transform()); }

void EffMoveButton::Start() { MoveToEnd(); }

// The first leg leaves from wherever the element was laid out; _posStart is first reached on the
// way back.
void EffMoveButton::MoveToEnd() {
  engine::tween::DOAnchorPos3D(_rect.Get(), _posEnd, _timeMove).SetEase(Ease::Linear).OnComplete([this] { MoveToStart(); });
}

void EffMoveButton::MoveToStart() {
  engine::tween::DOAnchorPos3D(_rect.Get(), _posStart, _timeMove).SetEase(Ease::Linear).OnComplete([this] { MoveToEnd(); });
}

}  // namespace game
