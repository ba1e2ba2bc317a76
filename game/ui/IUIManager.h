#pragma once
// What callers need of the panel manager: open and close screens by identifier.
#include "game/core/Enums.h"
#include "game/ui/IActive.h"

namespace game {

class IUIManager {
 public:
  virtual ~IUIManager() = default;
  /// `callBack` (may be empty) runs once the entrance animations have had their time; `delay` is
  /// in seconds of scaled game time.
  virtual void Show(TypePanelUI type, Action callBack, float delay) = 0;
  /// `callBack` runs after the exit animations, once the panel is off.
  virtual void Hide(TypePanelUI type, Action callBack) = 0;
};

}  // namespace game
