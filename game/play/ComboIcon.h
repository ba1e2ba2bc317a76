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
  /// The dark rim of the icons, which the combo words wear too.
  static constexpr engine::Color kOutline{0.13f, 0.14f, 0.2f, 1.f};
};

}  // namespace game
