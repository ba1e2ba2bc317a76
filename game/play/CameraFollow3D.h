#pragma once
// CameraFollow3D: the camera director on the game scene's camera. Every camera move of a level is
// a tween of the camera's transform; it also switches the shadows of the scene light.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/core/Singleton.h"

namespace game {

class CameraFollow3D : public Singleton<CameraFollow3D> {
 public:
  engine::Vector3 _offsetCam{0.f};
  float _zoomOut = 80.f;
  float _timeZoomOut = 1.f;
  float _timeZoomIn = 1.f;
  engine::Ref<engine::Light> _light;
  engine::Ref<engine::Camera> _camera;

  void Awake() override;

  /// Stage move: to pos + `_offsetCam`, looking along posLook - pos; `action` when it arrives.
  void LookPos(engine::Vector3 pos, engine::Vector3 posLook, float timeMove, std::function<void()> action = {});
  /// Framing move: replaces any running move; to pos lowered by 0.5, looking along posLook - pos.
  void MoveCamFirstNew(engine::Vector3 pos, engine::Vector3 posLook, float time);
  /// End-of-level swing to the viewpoint's height and horizontal distance, keeping the bearing.
  void DoWinLoseNew(engine::Transform* trCamMove, engine::Vector3 posLook, float timeMove,
                    std::function<void()> action = {});
  /// Kills the moves (tweens of the camera's transform) without completing them.
  void KillTween();
  /// Field of view out to `_zoomOut`, then in to 60.
  void DoZoomOutIn();

  void DisableShadown();
  void EnableShadown();

 private:
  void MoveTo(engine::Vector3 target, engine::Quaternion rotation, float time, std::function<void()> action);
  engine::Light* SceneLight();
};

}  // namespace game
