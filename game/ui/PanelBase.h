#pragma once
// Base of every screen. Stub: switching on and off at once, without element animations.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PanelBase : public engine::Component {
 public:
  virtual void ActiveMe(std::function<void()> callBack) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (callBack) callBack();
  }
  virtual void DeActiveMe(std::function<void()> callBack) {
    gameObject()->SetActive(false);
    if (callBack) callBack();
  }
};

}  // namespace game
