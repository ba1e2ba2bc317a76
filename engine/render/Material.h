#pragma once
// Material: colour ("_Color"), optional texture and shading settings. Shared by pointer between
// renderers (like a shared material); Copy gives an independent material with its own colour.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  Material() = default;
  explicit Material(const Color& color, std::string name = "") : name_(std::move(name)) { SetColor(color); }
  static MaterialPtr Make(const Color& color = Color::white(), std::string name = "");
  /// A new material with the same properties; changing either one leaves the other alone.
  static MaterialPtr Copy(const Material& source);
  static MaterialPtr Copy(const MaterialPtr& source) { return source ? Copy(*source) : Make(); }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  /// The main colour, the "_Color" property.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  /// Named colour properties; an unset one reads white.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
  bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }

  const TexturePtr& mainTexture() const { return texture_; }
  void SetMainTexture(TexturePtr t) { texture_ = std::move(t); }

  float specular = 0.25f;   // strength of the highlight
  float shininess = 32.f;   // Blinn-Phong exponent
  bool unlit = false;       // colour (and texture) only, no lighting
  bool transparent = false; // alpha blended, drawn after the opaque objects

 private:
  std::string name_;
  std::map<std::string, Color> colors_{{"_Color", Color::white()}};
  TexturePtr texture_;
};

}  // namespace engine
