#pragma once
// Home screen: start, the tool and product buttons with their badges, the level's maximum
// earning, the upgrade cards' holder with its "+" gain text, and the first-play tutorial trigger.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/PanelBase.h"

namespace game {

class StartPanelScript : public PanelBase {
 public:
  engine::Ref<engine::ui::Label> _tmpEffUpgrade;
  engine::Ref<engine::ui::RectTransform> _effUpgrade;
  engine::Vector3 _posStart{0.f};
  engine::Vector3 _posEnd{0.f};
  engine::Ref<AlignIconByText> _txtMaxEarning;
  engine::Ref<engine::GameObject> _upgradeContain;
  engine::Ref<engine::Transform> _btnStart;
  engine::Ref<engine::GameObject> _noticeForBtnTool;
  engine::Ref<engine::GameObject> _noticeForBtnProduct;

  /// Shown again after an offer that covered it: the level may have changed meanwhile, and a
  /// hidden panel heard nothing of it.
  void ActiveMe(Action callBack) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnUpdateMoney(int64_t value);
  void OnInitGame();
  void OnUpgradeItem();
  void CheckMoneyForNotice();

  void ClickStartGame();
  void ClickTools();
  void ClickProduct();

  int MaxEarningOld() const { return _maxEarningOld; }
  /// Payout of the current level with every combo Perfect, special-level bonus included.
  static int MaxEarning();
  /// True when an upgrade card in the holder offers a level the money in hand pays for: the
  /// tutorial closes only on a purchase, so with none it would strand the player.
  bool CanBuyAnUpgrade() const;

 private:
  int _maxEarningOld = 0;
  EventHandle _hUpgrade, _hInit, _hMoney;
};

}  // namespace game
