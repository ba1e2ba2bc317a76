#include "game/play/CameraFollow3D.h"

#include <cmath>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

// The field of view every pulse settles on.
constexpr float kRestFieldOfView = 60.f;

}  // namespace

void CameraFollow3D::Awake() {
  Singleton<CameraFollow3D>::Awake();
  if (!IsInstance()) return;
  if (!_camera) _camera = GetComponent<engine::Camera>();
}

void CameraFollow3D::MoveTo(engine::Vector3 target, engine::Quaternion rotation, float time,
                            std::function<void()> action) {
  auto move = engine::tween::DOMove(transform(), target, time);
  engine::tween::DORotateQuaternion(transform(), rotation, time);
  if (action) move.OnComplete(std::move(action));
}

void CameraFollow3D::LookPos(engine::Vector3 pos, engine::Vector3 posLook, float timeMove,
                             std::function<void()> action) {
  MoveTo(pos + _offsetCam, engine::quat::LookRotation(posLook - pos), timeMove, std::move(action));
}

void CameraFollow3D::MoveCamFirstNew(engine::Vector3 pos, engine::Vector3 posLook, float time) {
  KillTween();
  MoveTo(pos - engine::Vector3{0.f, 0.5f, 0.f}, engine::quat::LookRotation(posLook - pos), time, {});
}

void CameraFollow3D::DoWinLoseNew(engine::Transform* trCamMove, engine::Vector3 posLook, float timeMove,
                                  std::function<void()> action) {
  if (!trCamMove) {
    // No viewpoint to swing to: stay put, but never hold back the end of the level.
    engine::Log::Warning("BUG: CameraFollow3D.DoWinLoseNew without a viewpoint");
    if (action) action();
    return;
  }
  const engine::Vector3 view = trCamMove->position();
  const float m = std::hypot(view.x - posLook.x, view.z - posLook.z);
  engine::Vector3 n = transform()->position() - posLook;
  n.y = 0.f;
  const float len = glm::length(n);
  // A camera straight above the model has no bearing: it stays on the vertical axis.
  n = len > 1e-5f ? n / len : engine::Vector3{0.f};
  const engine::Vector3 target{n.x * m, view.y, n.z * m};
  const engine::Vector3 lookAt{posLook.x, -1.25f, posLook.z};
  MoveTo(target, engine::quat::LookRotation(lookAt - target), timeMove, std::move(action));
}

void CameraFollow3D::KillTween() { engine::tween::Kill(transform()); }

void CameraFollow3D::DoZoomOutIn() {
  if (!_camera) _camera = GetComponent<engine::Camera>();
  if (!_camera) return;
  // Each pulse has its own working value, as two pulses may overlap; the tweens are bound to
  // the director, not to the transform, so KillTween leaves them running.
  auto value = std::make_shared<float>(_camera->fieldOfView());
  auto write = [value](CameraFollow3D* self, float v) {
    *value = v;
    if (self->_camera) self->_camera->SetFieldOfView(v);
  };
  auto read = [value](CameraFollow3D*) { return *value; };
  const float timeIn = _timeZoomIn;
  engine::tween::To(this, read, write, _zoomOut, _timeZoomOut)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([this, read, write, timeIn] {
        engine::tween::To(this, read, write, kRestFieldOfView, timeIn).SetEase(engine::tween::Ease::Linear);
      });
}

engine::Light* CameraFollow3D::SceneLight() {
  if (!_light) _light = engine::Light::main();
  return _light.Get();
}

void CameraFollow3D::DisableShadown() {
  if (auto* l = SceneLight()) l->SetShadows(engine::LightShadows::None);
}

void CameraFollow3D::EnableShadown() {
  if (auto* l = SceneLight()) l->SetShadows(engine::LightShadows::Soft);
}

}  // namespace game
