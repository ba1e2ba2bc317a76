#pragma once
// EffectObject: one pooled effect. Busy while its object is active, free while inactive; its
// visuals (particles and the like) start when the object is activated.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class EffectObject : public engine::Component {
 public:
  TypeEffect _type = TypeEffect::Eff_Screw;
  int _countInit = 1;
  /// Units nearer the main camera the effect is drawn, scaled down so that it looks the same size
  /// from there: a flat camera-facing flash wider than the surface it sits on then shows whole
  /// instead of being cut where it dips into the product. It follows a moving camera, so it stays
  /// over the point it was played at; its emitters should then not be in world space. 0 draws it
  /// where it is played.
  float _towardCamera = 0.f;

  TypeEffect Type() const { return _type; }
  int CountInit() const { return _countInit; }

  bool getAction() const;
  /// Places the effect at world position `pos`, world euler angles `rot` (degrees), and shows it.
  void ActionEffect(engine::Vector3 pos, engine::Vector3 rot);
  void Hide();
  void LateUpdate() override;

 private:
  /// The particle settings in world units as built, so each showing scales from them afresh.
  struct Authored {
    float startSize, startSizeRandom, startSpeed, startSpeedRandom, shapeRadius, gravityModifier;
  };
  std::vector<Authored> _authored;
  engine::Vector3 _playedAt{0.f};
  engine::Ref<engine::Camera> _camera;  // the main camera, found once: looking it up walks the scene
  /// `pos` moved toward the main camera by `_towardCamera` (the effect's scale set to `k`, the
  /// ratio that keeps its size on screen); false without a camera to move toward.
  bool PullTowardCamera(engine::Vector3& pos, float& k);
  /// The particles' sizes (and, in the world, speeds and spread) scaled by `k` from the authored ones.
  void ScaleParticles(float k);
};

}  // namespace game
