/*
 * Runs the physics world through whole frames and checks where bodies come to rest, what the world
 * counts and what rays hit. Objects are built from a mesh renderer and a convex collider, which
 * stands in the world as a static until a Rigidbody is added and takes it over. The world is a
 * single shared instance, so leftovers from one step would show in the next. Heights are compared
 * with a tolerance, since settling is not exact.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class PhysicsTest : public enginetest::EngineTest {
 protected:
  static GameObject* Ground() {
    auto* g = GameObject::Create("Ground");
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize({20.f, 1.f, 20.f});
    // With a height of 1 and its centre at -0.5, the top face lies at y = 0, and the expected rest
    // heights are measured from there.
    box->SetCenter({0.f, -0.5f, 0.f});
    return g;
  }
  static GameObject* Part(const char* name, MeshPtr mesh, Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    // The collider is passed no mesh; the renderer is the only component here that is given one.
    go->AddComponent<MeshRenderer>(mesh, Material::Make());
    go->AddComponent<MeshCollider>()->SetConvex(true);
    return go;
  }
};

TEST_F(PhysicsTest, ConvexHullsFallOntoTheGroundAndSettle) {
  Ground();
  // Round shapes have many vertices: the hull is reduced, yet must still rest on its true bottom.
  struct Case {
    const char* name;
    MeshPtr mesh;
    // Height of the centre at rest: half the height for the box and cylinder (0.2 gives 0.1), the
    // radius for the sphere.
    float restY;
  } cases[] = {
      {"box", primitives::Box({0.4f, 0.2f, 0.4f}), 0.1f},
      {"cylinder", primitives::Cylinder(0.3f, 0.2f), 0.1f},
      {"sphere", primitives::Sphere(0.25f), 0.25f},
  };
  std::vector<GameObject*> parts;
  float x = -3.f;
  for (auto& c : cases) {
    auto* go = Part(c.name, c.mesh, {x, 2.f, 0.f});
    go->AddComponent<Rigidbody>();
    parts.push_back(go);
    // Placed at x = -3, 0 and 3, the parts cannot touch, and all land on ground that reaches from
    // -10 to 10.
    x += 3.f;
  }
  Seconds(4.f);
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(parts[i]->transform()->position().y, cases[i].restY, 0.03f);
  }
}

// More resting contacts than the world keeps in its pools: the rest come from the heap and
// every body still lands.
TEST_F(PhysicsTest, MoreContactsThanThePoolHoldAllSettle) {
  Ground();
  auto mesh = primitives::Box({0.2f, 0.2f, 0.2f});
  std::vector<GameObject*> parts;
  for (int i = 0; i < 300; ++i) {
    // Number 299 gets column 19 and row 14, so x = 5.4 and z = 3.9, still over the ground. A
    // spacing of 0.6 leaves gaps of 0.4 between boxes 0.2 wide.
    const int column = i % 20, row = i / 20;  // a grid of 20 by 15
    auto* go = Part("b", mesh, {-6.f + 0.6f * static_cast<float>(column), 0.4f, -4.5f + 0.6f * static_cast<float>(row)});
    go->AddComponent<Rigidbody>();
    parts.push_back(go);
  }
  Seconds(2.f);
  for (auto* go : parts) ASSERT_NEAR(go->transform()->position().y, 0.1f, 0.03f);
}

TEST_F(PhysicsTest, KinematicBodyStaysWhereItsTransformIs) {
  Ground();
  auto* go = Part("k", primitives::Box({0.2f, 0.2f, 0.2f}), {0.f, 1.f, 0.f});
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 1.f);
}

TEST_F(PhysicsTest, BodyTakesOverItsColliderAndGivesItBack) {
  auto& world = PhysicsWorld::I();
  // Taken before the part exists, so the checks below measure just its own effect.
  size_t statics0 = world.staticCount();
  auto* go = Part("p", primitives::Box(), {0.f, 0.f, 0.f});
  auto* col = go->GetComponent<MeshCollider>();
  EXPECT_TRUE(col->isStatic());
  EXPECT_EQ(world.staticCount(), statics0 + 1);

  auto* rb = go->AddComponent<Rigidbody>();
  EXPECT_TRUE(rb->inWorld());
  EXPECT_FALSE(col->isStatic());
  EXPECT_EQ(world.staticCount(), statics0);

  Object::Destroy(rb);
  // Destroy only queues the body. Working off the queue here hands the collider back without
  // running a frame.
  Engine::ProcessDestroyQueue();
  EXPECT_TRUE(col->isStatic());

  col->SetEnabled(false);
  EXPECT_FALSE(col->isStatic());
  EXPECT_EQ(world.staticCount(), statics0);

  // A hidden object neither stands in the world nor falls.
  go->SetActive(false);
  go->AddComponent<Rigidbody>();
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsTest, RaycastFindsTheClosestStaticCollider) {
  auto* near = Part("near", primitives::Box({1.f, 1.f, 1.f}), {0.f, 0.f, 0.f});
  Part("far", primitives::Box({1.f, 1.f, 1.f}), {0.f, -3.f, 0.f});
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out in world units: from y = 2 to the
  // top face at 0.5 is 1.5. The far box starts at -2.5, 4.5 away and within range, so the nearer
  // hit has to be chosen.
  ASSERT_TRUE(PhysicsWorld::I().Raycast({0.f, 2.f, 0.f}, {0.f, -2.f, 0.f}, 5.f, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
  EXPECT_EQ(hit.collider, near->GetComponent<MeshCollider>());
  // A range of 1 ends at y = 1, short of the box. A zero direction below gives no hit either.
  EXPECT_FALSE(PhysicsWorld::I().Raycast({0.f, 2.f, 0.f}, {0.f, -1.f, 0.f}, 1.f, hit));
  EXPECT_FALSE(PhysicsWorld::I().Raycast({0.f, 2.f, 0.f}, {0.f, 0.f, 0.f}, 5.f, hit));
}

// Bodies are built again and again from the same shared meshes, and their hulls are kept: a new
// scale or a rebuilt mesh must still give its own hull.
TEST_F(PhysicsTest, HullsFollowTheScaleAndTheMeshesTheyAreBuiltFrom) {
  MeshPtr mesh = primitives::Box({1.f, 1.f, 1.f});
  // Returns the height of the part's top as a ray from above finds it, or -1 on a miss, which
  // fails each check below.
  auto topAt = [&](Vector3 scale) {
    auto* go = Part("part", mesh, {0.f, 0.f, 0.f});
    go->transform()->SetLocalScale(scale);
    go->GetComponent<MeshCollider>()->SetConvex(false);  // rebuilt at the new scale
    go->GetComponent<MeshCollider>()->SetConvex(true);
    RaycastHit hit;
    float y = PhysicsWorld::I().Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, hit) ? hit.point.y : -1.f;
    Object::Destroy(go);
    // Destruction needs this frame; without it the old part would still stand under the next ray.
    Frames(1);
    return y;
  };
  EXPECT_NEAR(topAt({1.f, 1.f, 1.f}), 0.5f, 0.02f);
  EXPECT_NEAR(topAt({1.f, 1.f, 1.f}), 0.5f, 0.02f);
  EXPECT_NEAR(topAt({1.f, 2.f, 1.f}), 1.0f, 0.02f);
  MeshPtr tall = primitives::Box({1.f, 3.f, 1.f});
  // Same mesh object, new contents: a hull kept from before would still answer 0.5 instead of 1.5.
  mesh->Set(tall->vertices(), tall->indices());
  EXPECT_NEAR(topAt({1.f, 1.f, 1.f}), 1.5f, 0.02f);
  mesh = primitives::Box({1.f, 0.5f, 1.f});  // the old mesh is freed; a new one may take its place
  EXPECT_NEAR(topAt({1.f, 1.f, 1.f}), 0.25f, 0.02f);
}

TEST_F(PhysicsTest, WorldKeepsSteppingAfterAReset) {
  // The second round is the real test: bodies must still fall in a world that was reset.
  for (int round = 0; round < 2; ++round) {
    Ground();
    auto* go = Part("b", primitives::Box({0.2f, 0.2f, 0.2f}), {0.f, 1.f, 0.f});
    go->AddComponent<Rigidbody>();
    Seconds(0.5f);
    EXPECT_LT(go->transform()->position().y, 0.9f) << "round " << round;
    // The reset takes the objects with it, so nothing after this line may use go.
    Engine::Reset();
    EXPECT_EQ(PhysicsWorld::I().bodyCount(), 0u);
    EXPECT_EQ(PhysicsWorld::I().staticCount(), 0u);
  }
}

}  // namespace
