#pragma once
// BoxCollider: an axis-aligned box in the object's local space (ground slabs, simple obstacles).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);

  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forDynamic) const override;

 private:
  Vector3 size_{1.f};
  Vector3 center_{0.f};
};

}  // namespace engine
