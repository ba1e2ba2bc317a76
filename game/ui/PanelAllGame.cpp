/*
 * Keeps the overlay in step with the game through three events: money changed, level initialised
 * and play started. The subscriptions last from OnEnable to OnDisable, while ActiveMe refreshes
 * the labels directly, so the panel does not depend on an event having fired. Values are read from
 * the game flow at the moment of display. The settings button and level number are also switched
 * by the calls that open and close collection screens.
 */
#include "game/ui/PanelAllGame.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Saturating.h"
#include "game/core/UtilGame.h"
#include "game/play/ModelGame.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

void PanelAllGame::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  // A change of 0 counts from MONEY to MONEY, which simply writes the current amount.
  OnMoneyUpdate(0);
  OnInitLevel();
}

void PanelAllGame::OnEnable() {
  _hMoney = EventManager::_onUpdateMoney.Subscribe([this](int64_t v) { OnMoneyUpdate(v); });
  _hInit = EventManager::_onInitGame.Subscribe([this] { OnInitLevel(); });
  _hStart = EventManager::_onStartGame.Subscribe([this] { OnStartGame(); });
}

// Gives back the three handles taken in OnEnable; without this a panel switched on again would be
// subscribed twice.
void PanelAllGame::OnDisable() {
  EventManager::_onUpdateMoney.Unsubscribe(_hMoney);
  EventManager::_onInitGame.Unsubscribe(_hInit);
  EventManager::_onStartGame.Unsubscribe(_hStart);
}

void PanelAllGame::Start() {
  if (auto* label = _tmpMoney.Get()) label->SetText(UtilGame::FormatMoneyUnit(GamePlayMananager::I()->MONEY()));
}

// Expects MONEY to hold the new total already, with `value` as the signed change. The tween has
// the label as its target because its setter keeps a raw pointer to it.
void PanelAllGame::OnMoneyUpdate(int64_t value) {
  auto* label = _tmpMoney.Get();
  if (!label) return;
  int64_t money = GamePlayMananager::I()->MONEY();
  // With MONEY at 500, a gain of 200 counts up from 300 and a spend of 200 (value -200) counts
  // down from 700. The saturating subtraction keeps extreme amounts from wrapping.
  int64_t from = SaturatingSub(money, value);
  // Each change runs its own count; a later one writes after an earlier one every frame, so the
  // label ends on the last MONEY.
  engine::tween::To([from] { return from; },
                    [label](int64_t v) { label->SetText(UtilGame::FormatMoneyUnit(v)); }, money, 0.5f)
      .SetTarget(label);
}

void PanelAllGame::OnInitLevel() {
  auto* flow = GamePlayMananager::I();
  // The level index starts at zero, so index 0 reads "Level 1".
  if (auto* label = _tmpLevel.Get()) label->SetText("Level " + std::to_string(flow->Level_Playing() + 1));
  if (auto* group = _uiScrewSliderGroup.Get()) {
    auto* model = flow->ModelGame();
    // Sized by the model's object states, or 0 when there is no model, then hidden until
    // OnStartGame.
    group->SetUpUI(model ? static_cast<int>(model->ObjectGameStates().size()) : 0);
    group->gameObject()->SetActive(false);
  }
}

void PanelAllGame::OnStartGame() {
  if (auto* b = _btnSettings.Get()) b->SetActive(false);
  if (auto* group = _uiScrewSliderGroup.Get()) group->gameObject()->SetActive(true);
}

void PanelAllGame::ShowTittlePanel(TypePanelUI) {
  if (auto* b = _btnSettings.Get()) b->SetActive(false);
  if (auto* l = _levelUIContain.Get()) l->SetActive(false);
}

void PanelAllGame::HideTittlePanel() {
  // A closing screen is still on during its exit animation.
  auto* ui = UIManager::I();
  // With both collections on, one is closing over the other, so the header stays hidden for the
  // one that remains.
  if (ui->IsPanelOn(TypePanelUI::PanelTools) && ui->IsPanelOn(TypePanelUI::PanelProduct)) return;
  if (auto* b = _btnSettings.Get()) b->SetActive(true);
  if (auto* l = _levelUIContain.Get()) l->SetActive(true);
}

void PanelAllGame::NotEnoughMoney() {
  auto* t = _containTextMoney.Get();
  if (!t) return;
  // A shake starting inside another would take the shaken place as its rest and drift away.
  engine::tween::Kill(t, true);
  engine::tween::DOShakePosition(t, 0.25f, 7.5f, 100, 90.f, false, true);
}

void PanelAllGame::FillScrewSlider(int value, engine::Color color) {
  if (auto* group = _uiScrewSliderGroup.Get()) group->Fill(value, color);
}

void PanelAllGame::ClickSetting() {
  UIManager::I()->Show(TypePanelUI::PanelSetting, nullptr, 0.f);
  if (auto* services = ServicesManager::I()) services->ButtonClick("HomeScreen", "Button_OpenSetting");
}

}  // namespace game
