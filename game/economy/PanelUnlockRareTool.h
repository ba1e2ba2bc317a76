#pragma once
// Rare-tool offer, opened by the win screen when the rare-tool bar fills: the tool for a video,
// under a 5 s ring, with a lose-it button that appears after 3 s. Either way the scene reloads.
// Opened under the rating prompt (a win can bring both), the ring and the lose-it button wait
// until the prompt is gone: the player cannot act on the offer while it is covered.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ToolDTO.h"
#include "game/ui/CoveredCountdown.h"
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
  void Update() override;
  void SetRareTool(const ToolDTO& tool) { _toolDTO = tool; }
  void ClickGetIt();
  void ClickLoseIt();

  /// The ring and the lose-it button have begun (false while the rating prompt covers the offer).
  bool countdownStarted() const { return _countdown.running(); }

 private:
  void HoldCountdown();
  void StartCountdown();
  CoveredCountdown _countdown{[this] { HoldCountdown(); }, [this] { StartCountdown(); }};
};

}  // namespace game
