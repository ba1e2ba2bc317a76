/*
 * Decides whether a collider stands in the physics world by itself. With no Rigidbody in the world
 * on its object, it owns a static Bullet object and a shape from the subclass's BuildShape;
 * otherwise that static object is dropped and enabling or disabling rebuilds the body.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;
Collider::~Collider() { DropStatic(); }

Rigidbody* Collider::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  for (Rigidbody* rb : gameObject()->GetComponents<Rigidbody>())
    if (rb->inWorld()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (Rigidbody* rb = attachedRigidbody()) rb->Rebuild();
  else MakeStatic();
}

void Collider::OnDisable() {
  DropStatic();
  if (Rigidbody* rb = attachedRigidbody()) rb->Rebuild();
}

void Collider::OnDestroy() { DropStatic(); }

void Collider::Refresh() {
  if (!isActiveAndEnabled() || attachedRigidbody()) {
    DropStatic();
    return;
  }
  DropStatic();
  MakeStatic();
}

void Collider::MakeStatic() {
  if (static_ || !WorldAlive()) return;
  shape_ = BuildShape(transform()->lossyScale(), false);
  if (!shape_) return;
  static_ = std::make_unique<btCollisionObject>();
  static_->setCollisionShape(shape_.get());
  static_->setUserIndex(kStaticCollider);
  static_->setUserPointer(this);
  static_->setFriction(0.8f);
  // The pose must be set before AddStatic, as Bullet computes the object's bounds when it is
  // added.
  SyncStatic();
  PhysicsWorld::I().AddStatic(this);
}

void Collider::DropStatic() {
  if (!static_) return;
  if (WorldAlive()) PhysicsWorld::I().RemoveStatic(this);
  // The Bullet object points at the shape, so it leaves the world and dies first.
  static_.reset();
  shape_.reset();
}

void Collider::SyncStatic() {
  if (!static_) return;
  // Scale is baked into the shape by MakeStatic; only position and rotation follow the transform
  // here.
  static_->setWorldTransform(MakeBt(transform()->position(), transform()->rotation()));
}

}  // namespace engine
