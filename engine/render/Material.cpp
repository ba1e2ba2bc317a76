/*
 * Creates and copies materials, and looks colours up without inserting, so reading an unset
 * property leaves HasProperty false for it.
 */
#include "engine/render/Material.h"

namespace engine {

MaterialPtr Material::Make(const Color& color, std::string name) { return std::make_shared<Material>(color, std::move(name)); }

MaterialPtr Material::Copy(const Material& source) { return std::make_shared<Material>(source); }

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it != colors_.end() ? it->second : Color::white();
}

}  // namespace engine
