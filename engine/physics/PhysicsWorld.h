#pragma once
// PhysicsWorld: the one Bullet dynamics world of the runtime, stepped after every FixedUpdate step
// (an engine system of the FixedUpdate phase). Rigid bodies and colliders join it while they are
// enabled; it syncs kinematic bodies and static colliders from their transforms before a step and
// writes dynamic bodies back after it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
};

class PhysicsWorld {
 public:
  /// The world; created on first use and kept for the process (bodies leave it as they go).
  static PhysicsWorld& I();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);

  /// One step of `dt` seconds; the FixedUpdate system calls it with Time::fixedDeltaTime().
  void Step(float dt);

  /// Closest hit of a ray against enabled colliders (static ones and bodies); false when none
  /// within maxDistance. The direction need not be normalised.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit);

  size_t bodyCount() const { return bodies_.size(); }
  size_t staticCount() const { return statics_.size(); }

  // Membership, kept by the components themselves.
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddStatic(Collider* collider);
  void RemoveStatic(Collider* collider);
  btDiscreteDynamicsWorld* bullet() { return world_; }

  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

 private:
  PhysicsWorld();
  void EnsureSystem();
  struct Parts;
  Parts* parts_;
  btDiscreteDynamicsWorld* world_;
  Vector3 gravity_{0.f, -9.81f, 0.f};
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> statics_;
};

}  // namespace engine
