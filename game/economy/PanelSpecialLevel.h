#pragma once
// The offer of a special level, made once when play reaches it: the whole object, the bonus it
// pays, a video that unlocks it, and a decline that appears after 3 s and skips it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelSpecialLevel : public PanelBase {
 public:
  engine::Ref<engine::ui::Button> _btnNoThanks;
  engine::Ref<engine::ui::Label> _tmpBonus;
  /// The ring round the video button, drained as a countdown.
  engine::Ref<engine::ui::Image> _boder;

  void ActiveMe(Action callBack) override;

  void ClickWatchAds();
  void ClickNoThanks();

  /// "+" and the money text of the bonus, then "$".
  static std::string BonusText(int moneyBonus);

 private:
  void UnlockLevel();
  void BackToHome();
  /// Set once the offer is taken or declined: a second tap while the panel leaves must not skip
  /// another level.
  bool _answered = false;
};

}  // namespace game
