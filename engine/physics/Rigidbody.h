#pragma once
// Rigidbody: puts its object under the physics world. Dynamic bodies fall and tumble and write
// their pose back to the transform; kinematic ones follow the transform and push others.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCollisionShape;
class btDefaultMotionState;

namespace engine {

class Collider;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool k);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& v);
  /// An impulse at the centre (mass × velocity change), like a force in impulse mode.
  void AddImpulse(const Vector3& impulse);
  bool IsSleeping() const;

  /// True while it is in the world.
  bool inWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the world and the colliders.
  void PreStep();
  void PostStep();
  btRigidBody* bullet() const { return body_.get(); }
  /// Rebuilds the body from the current collider (after a collider came, went or changed).
  void Rebuild();

 private:
  void Create();
  void Drop();
  Collider* FindCollider() const;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btDefaultMotionState> motion_;
  Collider* usedCollider_ = nullptr;
  Vector3 lastPosition_{0.f};
  Quaternion lastRotation_{1.f, 0.f, 0.f, 0.f};
  float mass_ = 1.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace engine
