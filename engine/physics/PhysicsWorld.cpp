#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/platform/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms (4.4 MB, every
// page written at construction). A product falls apart as a few dozen parts at most, so small
// pools suffice; past them Bullet takes further manifolds from the heap, with the same results.
namespace {
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::weak_ptr<void> systemToken;
};

namespace {
// Not yet made counts as alive: the first use makes it.
bool gDead = false;
}

PhysicsWorld& PhysicsWorld::I() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() : parts_(new Parts) {
  world_ = new btDiscreteDynamicsWorld(&parts_->dispatcher, &parts_->broadphase, &parts_->solver, &parts_->config);
  world_->setGravity(ToBt(gravity_));
  // Parts that start slightly inside each other separate without being flung apart.
  world_->getSolverInfo().m_splitImpulse = 1;
}

PhysicsWorld::~PhysicsWorld() {
  gDead = true;
  delete world_;
  delete parts_;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
}

void PhysicsWorld::EnsureSystem() {
  if (!parts_->systemToken.expired()) return;
  auto token = std::make_shared<char>('\0');
  parts_->systemToken = token;
  Engine::AddSystem(FramePhase::FixedUpdate, [token] { PhysicsWorld::I().Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::Step(float dt) {
  if (bodies_.empty()) return;  // static obstacles alone never move anything
  for (Collider* c : statics_) c->SyncStatic();
  // Copies: a hook run from a write-back may add or remove bodies.
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* b : bodies) b->PreStep();
  world_->stepSimulation(dt, 1, dt);
  bodies = bodies_;
  for (Rigidbody* b : bodies)
    if (std::find(bodies_.begin(), bodies_.end(), b) != bodies_.end()) b->PostStep();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) {
  float len = glm::length(direction);
  if (len <= 0.f || maxDistance <= 0.f) return false;
  for (Collider* c : statics_) c->SyncStatic();
  Vector3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  world_->updateAabbs();
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.m_collisionObject) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = nullptr;
  const btCollisionObject* o = cb.m_collisionObject;
  if (o->getUserIndex() == kStaticCollider) {
    hit.collider = static_cast<Collider*>(o->getUserPointer());
  } else if (o->getUserIndex() == kBody) {
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    hit.collider = rb ? rb->GetComponent<Collider>() : nullptr;
  }
  return true;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  EnsureSystem();
  if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
  world_->addRigidBody(body->bullet());
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  world_->removeRigidBody(body->bullet());
}

void PhysicsWorld::AddStatic(Collider* collider) {
  EnsureSystem();
  if (std::find(statics_.begin(), statics_.end(), collider) != statics_.end()) return;
  statics_.push_back(collider);
  world_->addCollisionObject(collider->staticObject());
}

void PhysicsWorld::RemoveStatic(Collider* collider) {
  auto it = std::find(statics_.begin(), statics_.end(), collider);
  if (it == statics_.end()) return;
  statics_.erase(it);
  world_->removeCollisionObject(collider->staticObject());
}

namespace physics_detail {
bool WorldAlive() { return !gDead; }
}  // namespace physics_detail

}  // namespace engine
