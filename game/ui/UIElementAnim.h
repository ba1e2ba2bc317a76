#pragma once
// Base of the entrance/exit animations of an interface element. A panel calls Show or Hide on
// each of its elements and waits for the longest Duration.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class UIElementAnim : public engine::Component {
 public:
  float m_duration = 0.2f;
  engine::tween::Tween m_tweener;

  float Duration() const { return m_duration; }
  void SetDuration(float v) { m_duration = v; }
  engine::tween::Tween Tweener() const { return m_tweener; }
  void SetTweener(engine::tween::Tween t) { m_tweener = t; }

  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Kills every tween on the element's transform.
  void OnDestroy() override;
};

}  // namespace game
