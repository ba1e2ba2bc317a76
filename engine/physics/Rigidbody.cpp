/*
 * Ties a transform to a Bullet rigid body that exists only while the component is enabled. Create
 * takes a shape from the object's collider or a fallback and joins the world; Drop undoes this and
 * lets the collider stand alone again. Around each world step, PreStep pushes the transform into
 * Bullet and PostStep writes a dynamic body's pose back. Setters for mass, kinematic state and
 * gravity replace the whole body, so it starts again at rest.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

using namespace physics_detail;

namespace {
constexpr float kFallbackRadius = 0.05f;
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() { Drop(); }

void Rigidbody::SetMass(float m) {
  // Bullet reads mass 0 as immovable, so zero and negative values become a tiny positive mass and
  // the body still falls.
  mass_ = m > 0.f ? m : 0.001f;
  Rebuild();
}

void Rigidbody::SetIsKinematic(bool k) {
  if (kinematic_ == k) return;
  kinematic_ = k;
  Rebuild();
}

void Rigidbody::SetUseGravity(bool g) {
  if (useGravity_ == g) return;
  useGravity_ = g;
  Rebuild();
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3(0.f); }
void Rigidbody::SetVelocity(const Vector3& v) {
  if (!body_) return;
  body_->setLinearVelocity(ToBt(v));
  body_->activate(true);
}
Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3(0.f); }
void Rigidbody::SetAngularVelocity(const Vector3& v) {
  if (!body_) return;
  body_->setAngularVelocity(ToBt(v));
  body_->activate(true);
}
void Rigidbody::AddImpulse(const Vector3& impulse) {
  if (!body_ || kinematic_) return;
  body_->applyCentralImpulse(ToBt(impulse));
  body_->activate(true);
}
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::OnEnable() { Create(); }
void Rigidbody::OnDisable() { Drop(); }
void Rigidbody::OnDestroy() { Drop(); }

Collider* Rigidbody::FindCollider() const {
  for (Collider* c : gameObject()->GetComponents<Collider>())
    if (c->enabled() && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Rigidbody::Rebuild() {
  if (!body_) return;
  Drop();
  Create();
}

void Rigidbody::Create() {
  if (body_ || !WorldAlive() || !isActiveAndEnabled()) return;
  Transform* tr = transform();
  Collider* collider = FindCollider();
  Vector3 scale = tr->lossyScale();
  if (collider) shape_ = collider->BuildShape(scale, true);
  if (!shape_) {
    // No collider: a box around what it draws, else a small ball, so it still falls.
    auto* r = gameObject()->GetComponent<MeshRenderer>();
    if (r && r->mesh() && !r->mesh()->vertices().empty()) {
      // Half extents of the mesh bounds at world scale; the clamp below keeps a flat mesh from
      // giving a box of zero thickness.
      Vector3 half = glm::abs((r->mesh()->boundsMax() - r->mesh()->boundsMin()) * scale) * 0.5f;
      shape_ = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vector3(0.001f))));
    } else {
      shape_ = std::make_unique<btSphereShape>(kFallbackRadius);
    }
    // The fallback shape owes nothing to the collider, so usedCollider_ stays null and Drop has
    // none to refresh.
    collider = nullptr;
  }
  // Bullet expects mass 0 for kinematic bodies; the inertia then stays zero too.
  float mass = kinematic_ ? 0.f : mass_;
  btVector3 inertia(0, 0, 0);
  if (mass > 0.f) shape_->calculateLocalInertia(mass, inertia);
  lastPosition_ = tr->position();
  lastRotation_ = tr->rotation();
  motion_ = std::make_unique<btDefaultMotionState>(MakeBt(lastPosition_, lastRotation_));
  btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), shape_.get(), inertia);
  info.m_friction = 0.6f;
  info.m_restitution = 0.15f;
  info.m_linearDamping = 0.05f;
  info.m_angularDamping = 0.1f;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserIndex(kBody);
  body_->setUserPointer(this);
  if (kinematic_) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Game code moves this body through its transform, so it must not fall asleep between moves.
    body_->setActivationState(DISABLE_DEACTIVATION);
  }
  // Set before AddBody, because Bullet gives a body the world's gravity on joining unless this
  // flag is set.
  if (!useGravity_) body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  PhysicsWorld::I().AddBody(this);
  if (!useGravity_) body_->setGravity(btVector3(0, 0, 0));
  usedCollider_ = collider;
  if (collider) collider->Refresh();  // it stops standing alone as a static obstacle
}

void Rigidbody::Drop() {
  if (!body_) return;
  if (WorldAlive()) PhysicsWorld::I().RemoveBody(this);
  // The body holds raw pointers to the motion state and the shape, so it is destroyed before them,
  // and after RemoveBody has used it.
  body_.reset();
  motion_.reset();
  shape_.reset();
  Collider* c = usedCollider_;
  usedCollider_ = nullptr;
  // The collider goes back to being a static obstacle, unless it is on its way out too.
  if (c && gameObject() && !gameObject()->IsDestroying()) {
    // The collider may already be gone, so the saved pointer is only compared by address with the
    // live components before use. With body_ now null, Refresh no longer finds this body and can
    // make the static object.
    for (Collider* live : gameObject()->GetComponents<Collider>())
      if (live == c) c->Refresh();
  }
}

void Rigidbody::PreStep() {
  if (!body_) return;
  Transform* tr = transform();
  Vector3 p = tr->position();
  Quaternion q = tr->rotation();
  if (kinematic_) {
    btTransform t = MakeBt(p, q);
    // During the step Bullet reads a kinematic body's pose from its motion state and derives its
    // velocity from the change, which is how it pushes others.
    motion_->setWorldTransform(t);
    body_->setWorldTransform(t);
  } else if (p != lastPosition_ || q != lastRotation_) {
    // Moved by game code since the last step: teleport there.
    btTransform t = MakeBt(p, q);
    body_->setWorldTransform(t);
    motion_->setWorldTransform(t);
    body_->activate(true);
  }
  lastPosition_ = p;
  lastRotation_ = q;
}

void Rigidbody::PostStep() {
  if (!body_ || kinematic_) return;
  const btTransform& t = body_->getWorldTransform();
  Transform* tr = transform();
  tr->SetPosition(FromBt(t.getOrigin()));
  tr->SetRotation(FromBt(t.getRotation()));
  // Read back from the transform, not from Bullet: rounding on the way through could differ, and
  // PreStep would take that for a move by game code and wake the body every step.
  lastPosition_ = tr->position();
  lastRotation_ = tr->rotation();
}

}  // namespace engine
