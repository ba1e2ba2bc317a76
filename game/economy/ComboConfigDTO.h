#pragma once
// Presentation of one combo band: colours, icon and the screw material worn in that band.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/core/Enums.h"

namespace game {

struct ComboConfigDTO {
  std::string name;
  TypeCombo typeCombo = TypeCombo::None;
  engine::Color color = engine::Color::white();
  engine::Color colorUI = engine::Color::white();
  /// Sprite name.
  std::string icon;
  /// Filled by GameConfig::Init with a copy of the base material tinted `color`.
  engine::MaterialPtr material;
};

}  // namespace game
