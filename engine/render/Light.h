#pragma once
// Light: the scene's directional light, shining along its object's forward. Shadows none or soft
// (a shadow map with filtered edges, fitted each frame around the shadow casters).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
 public:
  Light();
  ~Light() override;
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;

  /// The first enabled light of the loaded scenes, or null.
  static Light* main();

  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float v) { intensity_ = v < 0.f ? 0.f : v; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  /// 0 (shadows invisible) .. 1 (only ambient light in the shadow).
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float v) { shadowStrength_ = mathf::Clamp01(v); }
  /// Direction the light travels, in world space.
  Vector3 direction() const;

 private:
  Color color_ = Color::white();
  float intensity_ = 1.f;
  LightShadows shadows_ = LightShadows::Soft;
  float shadowStrength_ = 0.8f;
};

}  // namespace engine
