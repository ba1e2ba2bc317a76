#pragma once
// Entrance and exit by scale: Show jumps to the hidden scale and grows (or shrinks) to the shown
// one, even when already there; Hide the reverse. The two vectors are scales.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIElementAnim.h"

namespace game {

class UIScale : public UIElementAnim {
 public:
  engine::Vector3 m_hidePos{0.f};
  engine::Vector3 m_showPos{0.f};
  engine::Ref<engine::ui::RectTransform> m_curTrf;

  engine::Vector3 _HidePos() const { return _hidePos; }
  void Set_HidePos(engine::Vector3 v) { _hidePos = v; }
  engine::Vector3 _ShowPos() const { return _showPos; }
  void Set_ShowPos(engine::Vector3 v) { _showPos = v; }

  void Awake() override;
  void Show() override;
  void Hide() override;

 private:
  engine::Vector3 _hidePos{0.f};
  engine::Vector3 _showPos{0.f};
};

}  // namespace game
