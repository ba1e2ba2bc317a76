/*
 * Builds a Bullet box from a size and a centre, both multiplied by the object's world scale. The
 * setters store the value and call Refresh only while enabled, so a disabled collider picks it up
 * at its next build.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

using namespace physics_detail;

namespace {
// A compound shape that owns its one offset child.
struct OffsetBox : btCompoundShape {
  std::unique_ptr<btBoxShape> child;
  OffsetBox(const btVector3& half, const btVector3& offset) : btCompoundShape(false, 1), child(new btBoxShape(half)) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(offset);
    addChildShape(t, child.get());
  }
};
}  // namespace

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  if (isActiveAndEnabled()) Refresh();
}

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  if (isActiveAndEnabled()) Refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
  // Bullet takes half extents, and abs keeps them positive under a mirrored scale: size 2 at scale
  // -3 gives 3.
  Vector3 half = glm::abs(size_ * scale) * 0.5f;
  btVector3 h = ToBt(half);
  Vector3 offset = center_ * scale;
  if (offset == Vector3(0.f)) return std::make_unique<btBoxShape>(h);
  return std::make_unique<OffsetBox>(h, ToBt(offset));
}

}  // namespace engine
