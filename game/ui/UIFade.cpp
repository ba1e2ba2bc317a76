/*
 * Builds the colour tween in Awake and replays it from the hidden colour on each Show.
 */
#include "game/ui/UIFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"

namespace game {

void UIFade::Awake() {
  m_curImg = GetComponent<engine::ui::Image>();
  MakeTween();
}

void UIFade::MakeTween() {
  m_tweener = engine::tween::DOColor(m_curImg.Get(), m_showValue, m_duration).SetEase(engine::tween::Ease::Linear);
}

void UIFade::Show() {
  gameObject()->SetActive(true);
  // A tween that is no longer active cannot be replayed, so a new one is made.
  if (!m_tweener.IsActive()) MakeTween();
  m_tweener.Restart(m_hideValue);
}

}  // namespace game
