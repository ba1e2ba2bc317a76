#pragma once
// Offline earnings: what the marketing rate paid while the app was away, fixed when the panel
// shows, collected as it is or doubled for a rewarded video.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelOfflineEarning : public PanelBase {
 public:
  /// "$" and the money text of the amount.
  engine::Ref<engine::ui::Label> _tmpValueCollect;
  /// The collect-twice (video) button; shown only with a video ready.
  engine::Ref<engine::GameObject> _btnCollectX2;
  int _moneyEarning = 0;

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;

  /// Computes and prints the amount for the time since the saved quit time.
  void LoadUI();
  void ClickCollect();
  void ClickCollectX2();
  /// The reload a won level's claim left for this panel's closing, if any.
  void CheckReloadScene();

  /// minutes × rate per hour ÷ 60, as a float rounded up; nothing for a negative span (the clock
  /// was moved back), the 32-bit limit for a span too long to count.
  static int Amount(double minutesAway, float ratePerHour);

 private:
  void Collect(int64_t amount);
};

}  // namespace game
