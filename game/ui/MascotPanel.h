#pragma once
// A panel that can only be closed; nothing opens it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelBase.h"

namespace game {

class MascotPanel : public PanelBase {
 public:
  engine::Ref<engine::ui::Button> _btnClose;

  void Start() override;
  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;
};

}  // namespace game
