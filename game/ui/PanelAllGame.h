#pragma once
// Persistent overlay of the game scene: money, level number, settings button and stage marks,
// shown in the lobby and during play.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/Enums.h"
#include "game/core/EventManager.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIScrewSliderGroup.h"

namespace game {

class PanelAllGame : public PanelBase {
 public:
  engine::Ref<engine::GameObject> _btnSettings;
  engine::Ref<engine::GameObject> _levelUIContain;
  engine::Ref<engine::ui::Label> _tmpMoney;
  engine::Ref<engine::ui::Label> _tmpLevel;
  engine::Ref<UIScrewSliderGroup> _uiScrewSliderGroup;
  engine::Ref<engine::Transform> _containTextMoney;

  void ActiveMe(Action callBack) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  /// Counts the money label up (or down) over 0.5 s from MONEY - value to MONEY.
  void OnMoneyUpdate(int64_t value);
  void OnInitLevel();
  void OnStartGame();
  /// Hides the settings button and the level number while a full-screen collection is open.
  void ShowTittlePanel(TypePanelUI typePanel);
  void HideTittlePanel();
  void NotEnoughMoney();
  void FillScrewSlider(int value, engine::Color color);
  void ClickSetting();

 private:
  EventHandle _hMoney, _hInit, _hStart;
};

}  // namespace game
