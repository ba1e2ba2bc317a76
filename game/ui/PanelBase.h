#pragma once
// Base of every screen: switching on with the entrance animations of its elements, and off after
// their exit animations. Screens override ActiveMe/DeActiveMe and call the base first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/IActive.h"
#include "game/ui/UIElementAnim.h"

namespace game {

class PanelBase : public engine::Component, public IActive {
 public:
  /// Authored; may be empty. Elements destroyed meanwhile are skipped.
  std::vector<engine::Ref<UIElementAnim>> m_elementAnims;

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;

 protected:
  /// Plays every element's entrance together; `callBack` runs when the longest has had its time
  /// (on the next tween update at the soonest).
  void Show(Action callBack);
  void Hide(Action callBack);

 private:
  void StartTimer(float wait, Action callBack);
};

}  // namespace game
