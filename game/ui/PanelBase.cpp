#include "game/ui/PanelBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace game {

void PanelBase::ActiveMe(Action callBack) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  Show([callBack = std::move(callBack)] {
    if (callBack) callBack();
  });
}

void PanelBase::DeActiveMe(Action callBack) {
  engine::Ref<engine::GameObject> go(gameObject());
  Hide([go, callBack = std::move(callBack)] {
    if (auto* g = go.Get(); g && g->activeSelf()) g->SetActive(false);
    if (callBack) callBack();
  });
}

void PanelBase::Show(Action callBack) {
  float wait = 0.f;
  for (auto& ref : m_elementAnims) {
    auto* anim = ref.Get();
    if (!anim) continue;
    wait = std::max(wait, anim->Duration());
    anim->Show();
  }
  StartTimer(wait, std::move(callBack));
}

void PanelBase::Hide(Action callBack) {
  float wait = 0.f;
  for (auto& ref : m_elementAnims) {
    auto* anim = ref.Get();
    if (!anim) continue;
    wait = std::max(wait, anim->Duration());
    anim->Hide();
  }
  StartTimer(wait, std::move(callBack));
}

void PanelBase::StartTimer(float wait, Action callBack) {
  // Bound to the panel so that a timer outliving its scene never calls into freed objects; it is
  // otherwise never cancelled: a second Show or Hide starts another run.
  engine::tween::To([] { return 0.f; }, [](float) {}, wait, wait)
      .SetTarget(this)
      .OnComplete([callBack = std::move(callBack)] {
        if (callBack) callBack();
      });
}

}  // namespace game
