#pragma once
// First-play tutorial: dims the home screen and points at the upgrade cards, whose layer is lifted
// above the dimming. It closes when an upgrade is bought with money (the card hides it).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelTutorial : public PanelBase {
 public:
  engine::Ref<engine::ui::Canvas> _canvasUpgradeContains;
  engine::Ref<engine::GameObject> _tutUpgradeContains;
  /// Pointers and marks.
  std::vector<engine::Ref<engine::GameObject>> _tutUpgradeSp;
  /// Optional: moved over the upgrade layer's centre when the tutorial shows, so the pointers
  /// follow wherever the home screen placed the cards.
  engine::Ref<engine::ui::RectTransform> _pointerAnchor;

  bool IsShow() const { return _isShow; }
  void SetIsShow(bool v) { _isShow = v; }

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;
  void ShowTutUpgrade();
  void HideTutUpgrade();

 private:
  bool _isShow = false;
};

}  // namespace game
