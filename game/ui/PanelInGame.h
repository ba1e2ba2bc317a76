#pragma once
// In-game HUD: the hint that goes at the first touch once it has grown, the replay button and the
// combo text.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Enums.h"
#include "game/ui/PanelBase.h"

namespace game {

class EffectTextCombo;

class PanelInGame : public PanelBase {
 public:
  engine::Ref<engine::GameObject> _btnReplay;
  engine::Ref<engine::Transform> _tmpTut;
  engine::Ref<EffectTextCombo> _effectTextCombo;

  void ActiveMe(Action callBack) override;
  void Update() override;

  void LoadUI();
  void ShowEffectTextCombo(TypeCombo typeCombo);
  void HideButtonReplay();
  void ClickReplay();

  bool IsMustHideTut() const { return _isMustHideTut; }

 private:
  bool _isMustHideTut = false;
};

}  // namespace game
