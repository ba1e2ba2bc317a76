#pragma once
// Camera: a perspective view from its object along the object's forward (+Z), clearing to a
// background colour. Cameras draw in ascending depth; one with a target texture draws into it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  /// The enabled camera tagged "MainCamera", else the first enabled one without a target texture.
  static Camera* main();
  /// Every enabled camera of the loaded scenes, in draw order (depth, then creation).
  static std::vector<Camera*> allCameras();

  /// Vertical field of view in degrees, kept in (0, 179].
  float fieldOfView() const { return fov_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v > 1e-4f ? v : 1e-4f; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  /// A vertical gradient drawn behind everything after the clear: the top of the view, its
  /// middle and its foot (a solid-colour camera only; off until set).
  struct Backdrop {
    Color top, middle, bottom;
  };
  bool hasBackdrop() const { return hasBackdrop_; }
  const Backdrop& backdrop() const { return backdrop_; }
  void SetBackdrop(const Backdrop& b) {
    backdrop_ = b;
    hasBackdrop_ = true;
  }
  void ClearBackdrop() { hasBackdrop_ = false; }
  CameraClearFlags clearFlags() const { return clear_; }
  void SetClearFlags(CameraClearFlags f) { clear_ = f; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  /// Layers it draws: bit n set draws objects whose layer is n (icon cameras pick a private layer).
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  const RenderTexturePtr& targetTexture() const { return target_; }
  void SetTargetTexture(RenderTexturePtr t) { target_ = std::move(t); }

  /// Width over height of what it draws into (its target, else the screen).
  float aspect() const;
  /// Pixel width and height of what it draws into.
  int pixelWidth() const;
  int pixelHeight() const;

  /// World to camera space, still left-handed (camera looks along +Z).
  Matrix4x4 worldToCameraMatrix() const;
  /// GL clip space from world space: includes the flip to GL's right-handed convention.
  Matrix4x4 viewProjectionGL() const;
  Matrix4x4 projectionGL() const;
  /// Screen point in window pixels with y down, z = distance along the view.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// Ray from the camera through a screen point (window pixels, y down).
  Ray ScreenPointToRay(const Vector2& screen) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

 private:
  float fov_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  Color background_{0.19f, 0.30f, 0.47f, 1.f};
  Backdrop backdrop_{};
  bool hasBackdrop_ = false;
  CameraClearFlags clear_ = CameraClearFlags::SolidColor;
  float depth_ = 0.f;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  RenderTexturePtr target_;
};

}  // namespace engine
