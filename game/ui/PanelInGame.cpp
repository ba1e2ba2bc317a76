/*
 * Opening the panel grows the tutorial hint in, and the first press after that shrinks it away.
 * _isMustHideTut links the two: the end of the entrance sets it, and Update clears it when it
 * takes the press. The combo text and the replay button are passed straight on to their own
 * objects and the game flow.
 */
#include "game/ui/PanelInGame.h"

#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/GamePlayMananager.h"
#include "game/play/EffectTextCombo.h"
#include "game/services/ServicesManager.h"

namespace game {

void PanelInGame::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  LoadUI();
}

void PanelInGame::LoadUI() {
  // Cleared on each opening, so a press cannot dismiss the hint until its entrance ends, 0.75 s
  // later (0.25 delay plus 0.5 growth).
  _isMustHideTut = false;
  auto* tut = _tmpTut.Get();
  if (!tut) return;
  tut->gameObject()->SetActive(true);
  tut->SetLocalScale(engine::Vector3{0.f});
  engine::Ref<PanelInGame> self(this);
  engine::tween::DOScale(tut, 1.f, 0.5f).SetDelay(0.25f).OnComplete([self] {
    if (auto* p = self.Get()) p->_isMustHideTut = true;
  });
}

void PanelInGame::Update() {
  if (!_isMustHideTut || !engine::Input::GetMouseButtonDown(0)) return;
  // Cleared before the shrink starts, so a second press does not start another.
  _isMustHideTut = false;
  auto* tut = _tmpTut.Get();
  if (!tut) return;
  // The hint is switched off only after shrinking, and by then it may be gone, hence the
  // reference.
  engine::Ref<engine::GameObject> go(tut->gameObject());
  engine::tween::DOScale(tut, 0.f, 0.25f).OnComplete([go] {
    if (auto* g = go.Get()) g->SetActive(false);
  });
}

void PanelInGame::ShowEffectTextCombo(TypeCombo typeCombo) {
  if (auto* effect = _effectTextCombo.Get()) effect->Show(typeCombo);
}

void PanelInGame::HideButtonReplay() {
  if (auto* b = _btnReplay.Get()) b->SetActive(false);
}

void PanelInGame::ClickReplay() {
  GamePlayMananager::I()->ReplayGame();
  if (auto* services = ServicesManager::I()) services->ButtonClick("InGame", "Button_ReplayGame");
}

}  // namespace game
