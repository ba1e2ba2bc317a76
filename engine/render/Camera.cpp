#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

// Every camera alive, in creation order: looking for the main camera among the few of them instead
// of casting each of the registry's thousands of components matters: effects ask after every reload.
namespace {
using Live = LiveList<Camera>;
}  // namespace

Camera::Camera() { Live::Add(this); }

Camera::~Camera() { Live::Remove(this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* cam : Live::all())
    if (cam->isActiveAndEnabled()) out.push_back(cam);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* cam : Live::all()) {
    if (!cam->isActiveAndEnabled()) continue;
    if (cam->gameObject()->tag == "MainCamera") return cam;
    if (!first && !cam->target_) first = cam;
  }
  return first;
}

void Camera::SetFieldOfView(float degrees) { fov_ = mathf::Clamp(degrees, 1e-2f, 179.f); }

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen::width(); }
int Camera::pixelHeight() const { return target_ ? target_->height() : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Scale of the camera's object does not stretch the view.
  Matrix4x4 m = glm::translate(Matrix4x4(1.f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  return glm::inverse(m);
}

Matrix4x4 Camera::projectionGL() const {
  return glm::perspective(glm::radians(fov_), aspect(), near_, std::max(far_, near_ * 1.001f));
}

Matrix4x4 Camera::viewProjectionGL() const {
  // The one place where the left-handed world meets GL's right-handed view space: flip Z.
  Matrix4x4 flip = glm::scale(Matrix4x4(1.f), Vector3{1.f, 1.f, -1.f});
  return projectionGL() * flip * worldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector4 clip = viewProjectionGL() * Vector4(world, 1.f);
  Vector3 cam = Vector3(worldToCameraMatrix() * Vector4(world, 1.f));
  if (std::fabs(clip.w) < 1e-9f) return {0.f, 0.f, cam.z};
  Vector3 ndc = Vector3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * pixelWidth(), (0.5f - ndc.y * 0.5f) * pixelHeight(), cam.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  float nx = screen.x / pixelWidth() * 2.f - 1.f;
  float ny = 1.f - screen.y / pixelHeight() * 2.f;
  float t = std::tan(glm::radians(fov_) * 0.5f);
  Vector3 dirCam{nx * t * aspect(), ny * t, 1.f};
  Ray r;
  r.origin = transform()->position();
  r.direction = glm::normalize(transform()->rotation() * dirCam);
  return r;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Ray r = ScreenPointToRay({screen.x, screen.y});
  Vector3 fwd = transform()->forward();
  float along = glm::dot(r.direction, fwd);
  return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

}  // namespace engine
