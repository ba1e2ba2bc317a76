#pragma once
// ComboIcon: the icons named by the combo bands ("combo_bad", "combo_good", "combo_perfect"),
// drawn at start-up so that no picture files are needed.
#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

class ComboIcon {
 public:
  /// The icon of that name, made once and shared; null for an unknown name.
  static engine::SpritePtr Get(std::string_view name);
};

}  // namespace game
