/*
 * Scales an element between two sizes, building a new tween for each Show or Hide and restarting
 * it from the opposite end.
 */
#include "game/ui/UIScale.h"

#include "engine/tween/Shortcuts.h"

namespace game {

using engine::tween::Ease;

void UIScale::Awake() {
  // Overwrites the working copies, so values given to the setters before Awake are lost.
  _showPos = m_showPos;
  _hidePos = m_hidePos;
  m_curTrf = dynamic_cast<engine::ui::RectTransform*>(transform());
  engine::tween::DOScale(m_curTrf.Get(), _showPos, m_duration).SetEase(Ease::OutExpo);
}

void UIScale::Show() {
  m_tweener = engine::tween::DOScale(m_curTrf.Get(), _showPos, m_duration).SetEase(Ease::OutExpo);
  m_tweener.Restart(_hidePos);
}

void UIScale::Hide() {
  m_tweener = engine::tween::DOScale(m_curTrf.Get(), _hidePos, m_duration).SetEase(Ease::OutExpo);
  m_tweener.Restart(_showPos);
}

}  // namespace game
