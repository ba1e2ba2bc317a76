#pragma once
// Presentation of one combo band: colours, icon and the screw material worn in that band.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace game {

/// Stands in for a renderer material until one exists: only its "_Color" property.
struct MaterialColor {
  engine::Color _Color = engine::Color::white();
};

struct ComboConfigDTO {
  std::string name;
  TypeCombo typeCombo = TypeCombo::None;
  engine::Color color = engine::Color::white();
  engine::Color colorUI = engine::Color::white();
  /// Sprite name.
  std::string icon;
  /// Filled by GameConfig::Init with a copy of the base material tinted `color`.
  std::shared_ptr<MaterialColor> material;
};

}  // namespace game
