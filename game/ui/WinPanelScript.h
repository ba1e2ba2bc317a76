#pragma once
// Win screen: counts the payout up, advances the rare-tool bar (handing over to the rare-tool
// panel when it fills), and offers the video multiplier or a plain continue. Every way out
// reloads the game scene.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/ToolDTO.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/CoveredCountdown.h"
#include "game/ui/PanelBase.h"

namespace game {

class WinPanelScript : public PanelBase {
 public:
  engine::Ref<engine::Transform> tittle;
  /// Placed opposite the money icon once the total is counted.
  engine::Ref<engine::Transform> _imgV;
  engine::Ref<engine::ui::Button> _btnContinue;
  engine::Ref<engine::ui::Button> _btnClaimX3;
  engine::Ref<engine::ui::Label> _tmpClaimX3;
  engine::Ref<engine::ui::Image> _boderBtnClaimX3;
  engine::Ref<engine::ui::Button> _btnNoThanks;
  engine::Ref<AlignIconByText> _monneyPoint;
  engine::Ref<engine::ui::Label> _tmpIncome;
  engine::Ref<engine::ui::Label> _tmpBonus;
  engine::Ref<engine::ui::Image> _loadingRareTool;
  engine::Ref<engine::ui::Label> _tmpPercentRareTool;
  /// The bar with its caption; hidden when every Rare tool is owned (there is nothing to fill it
  /// for).
  engine::Ref<engine::GameObject> _rareToolGroup;

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;
  void Update() override;

  void LoadUIBtn();
  void TextAnim();

  void ClickClamX3();
  void ClickNoThanks();
  void ClickContinue();

  /// The claim ring and the late "No thanks" have begun (false while the rating prompt covers
  /// them, and when the screen offers no buttons).
  bool countdownStarted() const { return _countdown.running(); }

  /// Whole percent of a fill, kept to 0..1 like the bar: 0.999 gives "99%".
  static std::string PercentText(float fill);

 private:
  void OnRareBarFilled();
  void GrantMultiplier();
  void HoldCountdown();
  void StartCountdown();

  int _countIncome = 0;
  int _countBonus = 0;
  int _countTotal = 0;
  int64_t _countClaim = 0;
  float _progress2 = 0.f;
  bool _handOver = false;
  bool _offered = false;
  CoveredCountdown _countdown{[this] { HoldCountdown(); }, [this] { StartCountdown(); }};
  ToolDTO _rareTool;
};

}  // namespace game
