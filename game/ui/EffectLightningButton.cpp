/*
 * One sweep runs a fade and a move of equal length, and the end of the move decides whether
 * another follows.
 */
#include "game/ui/EffectLightningButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"

namespace game {

void EffectLightningButton::Start() { Sweep(); }

void EffectLightningButton::Sweep() {
  auto* img = _imgMove.Get();
  if (!img) return;
  // The previous sweep ended half faded on the right, so alpha and position are reset.
  img->SetAlpha(1.f);
  img->transform()->SetLocalPosition({-_posMoveX, 0.f, 0.f});
  engine::tween::DOFade(img, 0.5f, _timeMove);
  engine::tween::DOLocalMove(img->transform(), {_posMoveX, 0.f, 0.f}, _timeMove).OnComplete([this] {
    if (gameObject()->activeInHierarchy()) Sweep();
  });
}

}  // namespace game
