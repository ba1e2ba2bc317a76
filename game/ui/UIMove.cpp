/*
 * Slides an element between its hidden and shown anchored positions. Show and Hide each build a
 * new tween and restart it from the opposite end, so the element jumps there first.
 */
#include "game/ui/UIMove.h"

#include "engine/ui/UITweens.h"

namespace game {

using engine::tween::Ease;

void UIMove::Awake() {
  // Show and Hide read these copies, not the authored fields.
  _showPos = m_showPos;
  _hidePos = m_hidePos;
  m_curTrf = dynamic_cast<engine::ui::RectTransform*>(transform());
  // Settle in the shown place.
  engine::tween::DOAnchorPos3D(m_curTrf.Get(), _showPos, m_duration).SetEase(Ease::Linear);
}

void UIMove::Show() {
  m_tweener = engine::tween::DOAnchorPos3D(m_curTrf.Get(), _showPos, m_duration).SetEase(Ease::Linear);
  m_tweener.Restart(_hidePos);
}

void UIMove::Hide() {
  m_tweener = engine::tween::DOAnchorPos3D(m_curTrf.Get(), _hidePos, m_duration).SetEase(Ease::Linear);
  m_tweener.Restart(_showPos);
}

}  // namespace game
