#pragma once
// Rare-tool offer, opened by the win screen when the rare-tool bar fills: the tool for a video,
// under a 5 s ring, with a lose-it button that appears after 3 s. Either way the scene reloads.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ToolDTO.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelUnlockRareTool : public PanelBase {
 public:
  engine::Ref<engine::ui::Image> _iconTool;
  engine::Ref<engine::ui::Image> _iconToolOutLine;
  engine::Ref<engine::ui::Image> _borderBtnGetIt;
  engine::Ref<engine::ui::RectTransform> _btnLostIt;
  ToolDTO _toolDTO;

  void ActiveMe(Action callBack) override;
  void SetRareTool(const ToolDTO& tool) { _toolDTO = tool; }
  void ClickGetIt();
  void ClickLoseIt();
};

}  // namespace game
