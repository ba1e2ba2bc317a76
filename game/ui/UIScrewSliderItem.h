#pragma once
// One stage mark of the HUD: a background with a fill drawn over it in the judged combo's colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class UIScrewSliderItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _imgBG;
  engine::Ref<engine::ui::Image> _imgContent;

  /// Empties the mark.
  void SetUpUI();
  /// Shows `color` and fades it in (from its own alpha) to full over 0.5 s.
  void EnableFill(engine::Color color);
};

}  // namespace game
