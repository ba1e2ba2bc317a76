#pragma once
// Mission-complete notice: the tool a mission earned, with a button to the collection.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelMissionComplete : public PanelBase {
 public:
  engine::Ref<engine::ui::Image> _icon;
  /// The earned tool's kind, shown under the icon; may be unset.
  engine::Ref<engine::ui::Label> _tmpToolKind;

  void ActiveMe(Action callBack) override;
  void ClickUse();
};

}  // namespace game
