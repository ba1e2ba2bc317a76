/*
 * Start reads the stored state and places the knob without a tween; ClickMe stores the new state
 * first and then animates towards it.
 */
#include "game/ui/CustomToogle.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UITweens.h"

namespace game {

using engine::tween::Ease;

void CustomToogle::Awake() {
  if (!_rectObjectMove)
    if (auto* knob = _objectMove.Get()) _rectObjectMove = knob->rectTransform();
}

void CustomToogle::ShowState() {
  if (auto* on = _objOn.Get()) on->SetActive(_isOn);
  if (auto* off = _objOff.Get()) off->SetActive(!_isOn);
  if (auto* knob = _objectMove.Get()) knob->SetSprite(_spritesOnOff[_isOn ? 0 : 1]);
}

void CustomToogle::Start() {
  _isOn = engine::PlayerPrefs::GetInt(_keyData, 0) == 0;
  ShowState();
  if (auto* rt = _rectObjectMove.Get()) rt->SetAnchoredPosition3D(_posMoveOnOff[_isOn ? 0 : 1]);
}

void CustomToogle::ClickMe() {
  // Runs before the flip, so it writes the state being entered: a switch that is on stores 1,
  // which reads back as off.
  engine::PlayerPrefs::SetInt(_keyData, _isOn ? 1 : 0);
  _isOn = !_isOn;
  float target = _posMoveOnOff[_isOn ? 0 : 1].x;
  auto* rt = _rectObjectMove.Get();
  if (!rt) {
    ShowState();
    return;
  }
  // The first leg ends at half the target's x: bound for -40, the knob stops at -20, changes its
  // look, then goes on. Without a rect the look changes at once.
  engine::tween::DOAnchorPosX(rt, target * 0.5f, 0.1f).SetEase(Ease::Linear).OnComplete([this, target] {
    ShowState();
    if (auto* r = _rectObjectMove.Get()) engine::tween::DOAnchorPosX(r, target, 0.1f).SetEase(Ease::Linear);
  });
}

}  // namespace game
