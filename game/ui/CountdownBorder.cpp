/*
 * Chains two fill tweens: a zero-length one to full, whose completion starts the drain.
 */
#include "game/ui/CountdownBorder.h"

#include "engine/core/Ref.h"
#include "engine/ui/UITweens.h"

namespace game {

void StartCountdownBorder(engine::ui::Image* border) {
  if (!border) return;
  // The border may be destroyed before the callback runs, so it is looked up again there.
  engine::Ref<engine::ui::Image> ref(border);
  engine::tween::DOFillAmount(border, 1.f, 0.f).OnComplete([ref] {
    if (auto* b = ref.Get()) engine::tween::DOFillAmount(b, 0.f, 5.f);
  });
}

}  // namespace game
