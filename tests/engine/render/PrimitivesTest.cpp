#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct Case {
  const char* name;
  MeshPtr mesh;
  Vector3 min, max;
  bool closed;  // encloses a volume: its back faces may be culled in the shadow pass
};

// Every primitive: indices in range, unit normals, and each triangle wound so that its face
// normal agrees with its vertex normals (the renderer culls by that winding).
TEST(Primitives, EveryShapeIsWellFormedAndOutwardWound) {
  std::vector<Case> cases = {
      {"box", primitives::Box({2.f, 1.f, 4.f}), {-1.f, -0.5f, -2.f}, {1.f, 0.5f, 2.f}, true},
      {"rounded_box", primitives::RoundedBox({2.f, 1.f, 1.f}, 0.2f), {-1.f, -0.5f, -0.5f}, {1.f, 0.5f, 0.5f}, true},
      {"cylinder", primitives::Cylinder(0.5f, 2.f), {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true},
      {"cone", primitives::Cone(0.5f, 1.f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},  // a sub-pixel gap at the tip
      {"sphere", primitives::Sphere(1.f), {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}, true},
      {"capsule", primitives::Capsule(0.5f, 3.f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
      {"torus", primitives::Torus(1.f, 0.25f), {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, true},
      {"plane", primitives::Plane({4.f, 2.f}, 3), {-2.f, 0.f, -1.f}, {2.f, 0.f, 1.f}, false},
      {"quad", primitives::Quad({1.f, 2.f}), {-0.5f, -1.f, 0.f}, {0.5f, 1.f, 0.f}, false},
      {"screw", primitives::Screw(), {-0.5f, -1.5f, -0.5f}, {0.5f, 0.25f, 0.5f}, false},  // head, slot and shaft are not stitched
      {"bevel_box", primitives::BevelBox({2.f, 1.f, 0.5f}, 0.1f), {-1.f, -0.5f, -0.25f}, {1.f, 0.5f, 0.25f}, true},
      {"bevel_box too deep", primitives::BevelBox({1.f, 1.f, 0.2f}, 5.f), {-0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, 0.1f}, true},
      {"wedge", primitives::Wedge({1.f, 2.f, 3.f}), {-0.5f, -1.f, -1.5f}, {0.5f, 1.f, 1.5f}, true},
      // A vase from the axis to the axis, drawn top to bottom; and an open-ended tube with caps.
      {"lathe vase", primitives::Lathe({{0.f, 1.f}, {0.3f, 1.f}, {0.2f, 0.6f}, {0.5f, 0.f}, {0.f, 0.f}}), {-0.5f, 0.f, -0.5f}, {0.5f, 1.f, 0.5f}, true},
      {"lathe tube", primitives::Lathe({{0.4f, -0.5f}, {0.4f, 0.5f}}), {-0.4f, -0.5f, -0.4f}, {0.4f, 0.5f, 0.4f}, true},
      {"lathe ring", primitives::Lathe({{0.3f, -0.1f}, {0.4f, -0.1f}, {0.4f, 0.1f}, {0.3f, 0.1f}, {0.3f, -0.1f}}), {-0.4f, -0.1f, -0.4f}, {0.4f, 0.1f, 0.4f}, true},
      {"extrude concave", primitives::Extrude({{0.f, 0.f}, {0.f, 2.f}, {1.f, 2.f}, {1.f, 1.f}, {2.f, 1.f}, {2.f, 0.f}}, 0.5f), {0.f, 0.f, -0.25f}, {2.f, 2.f, 0.25f}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.indices().size() % 3, 0u);
    for (uint32_t i : m.indices()) ASSERT_LT(i, m.vertices().size());
    for (auto& v : m.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    int against = 0;
    for (size_t t = 0; t < m.indices().size(); t += 3) {
      const Vertex& a = m.vertices()[m.indices()[t]];
      const Vertex& b = m.vertices()[m.indices()[t + 1]];
      const Vertex& d = m.vertices()[m.indices()[t + 2]];
      Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.f) ++against;
    }
    EXPECT_EQ(against, 0);
    EXPECT_EQ(m.closed(), c.closed);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.boundsMin()[k], c.min[k], 0.02f) << "axis " << k;
      EXPECT_NEAR(m.boundsMax()[k], c.max[k], 0.02f) << "axis " << k;
    }
  }
}

float Volume(const Mesh& m) {
  float v = 0.f;
  for (size_t t = 0; t < m.indices().size(); t += 3)
    v += glm::dot(m.vertices()[m.indices()[t]].position,
                  glm::cross(m.vertices()[m.indices()[t + 1]].position, m.vertices()[m.indices()[t + 2]].position));
  return v / 6.f;
}

// The enclosed volume, positive only when every face is wound outwards: an inside-out profile or
// outline (either drawing direction is allowed), or caps that cover a concave outline twice or
// leave a notch open, change it.
TEST(Primitives, ProfileAndOutlineSolidsEncloseTheirVolumeWhicheverWayTheyAreDrawn) {
  const float kPi = 3.14159265f;
  // Started at a corner from which a fan would cross the notch.
  std::vector<Vector2> ell = {{2.f, 1.f}, {1.f, 1.f}, {1.f, 2.f}, {0.f, 2.f}, {0.f, 0.f}, {2.f, 0.f}};  // area 3
  std::vector<Vector2> ellBack(ell.rbegin(), ell.rend());
  std::vector<Vector2> can = {{0.5f, 0.f}, {0.5f, 2.f}};  // a cylinder of radius 0.5, height 2
  std::vector<Vector2> canBack(can.rbegin(), can.rend());
  // A 64-sided ring's area is 0.9984 of the circle's.
  const float canVolume = kPi * 0.25f * 2.f * std::sin(2.f * kPi / 64.f) * 64.f / (2.f * kPi);
  struct VolumeCase {
    const char* name;
    MeshPtr mesh;
    float volume;
  } cases[] = {
      {"outline anticlockwise", primitives::Extrude(ell, 0.5f), 1.5f},
      {"outline clockwise", primitives::Extrude(ellBack, 0.5f), 1.5f},
      {"profile up", primitives::Lathe(can, 64), canVolume},
      {"profile down", primitives::Lathe(canBack, 64), canVolume},
      // A washer: the can minus a core of radius 0.25 (no discs across the hole).
      {"ring profile", primitives::Lathe({{0.25f, 0.f}, {0.5f, 0.f}, {0.5f, 2.f}, {0.25f, 2.f}, {0.25f, 0.f}}, 64), canVolume * 0.75f},
      {"wedge", primitives::Wedge({1.f, 2.f, 3.f}), 3.f},
      {"bevel_box without a cut", primitives::BevelBox({1.f, 2.f, 3.f}, 0.f), 6.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Volume(*c.mesh), c.volume, c.volume * 1e-3f);
    for (auto& v : c.mesh->vertices()) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
  }
  // Cutting the edges takes volume away, never adds it.
  float cut = Volume(*primitives::BevelBox({1.f, 2.f, 3.f}, 0.2f));
  EXPECT_LT(cut, 6.f);
  EXPECT_GT(cut, 5.f);
}

// A sharp bend keeps a crease (two normals at one point), a gentle one is smooth (one normal).
TEST(Primitives, ProfileBendsAreCreasedOnlyWhereSharp) {
  auto normalsAt = [](const Mesh& m, Vector3 p) {
    std::set<std::tuple<int, int, int>> n;
    for (auto& v : m.vertices())
      if (glm::distance(v.position, p) < 1e-4f)
        n.insert({std::lround(v.normal.x * 100), std::lround(v.normal.y * 100), std::lround(v.normal.z * 100)});
    return n.size();
  };
  MeshPtr lathe = primitives::Lathe({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.9f, 1.5f}}, 8);
  EXPECT_EQ(normalsAt(*lathe, {1.f, 0.f, 0.f}), 2u);  // 90 degree rim: the side and the bottom disc
  EXPECT_EQ(normalsAt(*lathe, {1.f, 1.f, 0.f}), 1u);  // an 11 degree bend
}

// Closed needs every edge twice, once each way: a hole or one triangle turned the wrong way
// (whose back face could then be the nearest surface) makes a mesh open.
TEST(Primitives, AHoleOrAFlippedTriangleOpensAClosedMesh) {
  MeshPtr box = primitives::Box();
  ASSERT_TRUE(box->closed());
  std::vector<uint32_t> holed(box->indices().begin(), box->indices().end() - 3);
  Mesh a(box->vertices(), holed);
  EXPECT_FALSE(a.closed());
  std::vector<uint32_t> flipped = box->indices();
  std::swap(flipped[1], flipped[2]);
  Mesh b(box->vertices(), flipped);
  EXPECT_FALSE(b.closed());
  b.Set(box->vertices(), box->indices());  // asked again after the geometry changed
  EXPECT_TRUE(b.closed());
  EXPECT_EQ(b.revision(), 1u);
}

TEST(Primitives, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
  for (auto mesh : {primitives::Box(), primitives::Sphere(), primitives::RoundedBox(), primitives::Capsule(), primitives::BevelBox()}) {
    for (auto& v : mesh->vertices()) ASSERT_GT(glm::dot(v.normal, v.position), 0.f) << mesh->name();
  }
}

// The thread must be a helix: along one line of the shaft the radius rises and falls (ridges),
// and turning the screw moves the ridges (so a spinning screw shows them travel).
TEST(Primitives, ScrewShaftCarriesAHelicalThread) {
  primitives::ScrewShape shape;
  MeshPtr m = primitives::Screw(shape);
  std::set<int> radiiAlongLine, radiiAtOneHeight;
  for (auto& v : m->vertices()) {
    const Vector3& p = v.position;
    float r = std::hypot(p.x, p.z);
    bool onShaft = p.y < -shape.threadPitch && p.y > -shape.length * 0.6f;
    if (!onShaft) continue;
    if (std::fabs(p.z) < 1e-4f && p.x > 0.f) radiiAlongLine.insert(static_cast<int>(std::lround(r * 1000)));
    if (std::fabs(p.y + shape.length * 0.4f) < 0.02f) radiiAtOneHeight.insert(static_cast<int>(std::lround(r * 1000)));
  }
  ASSERT_FALSE(radiiAlongLine.empty());
  int spread = *radiiAlongLine.rbegin() - *radiiAlongLine.begin();
  EXPECT_NEAR(spread, shape.threadDepth * 1000, 10);
  EXPECT_GT(radiiAtOneHeight.size(), 3u);
}

TEST(Primitives, ByNameSharesOneMeshAndRejectsUnknownNames) {
  EXPECT_EQ(primitives::ByName("torus"), primitives::ByName("torus"));
  EXPECT_NE(primitives::ByName("screw"), nullptr);
  EXPECT_EQ(primitives::ByName("teapot"), nullptr);
}

// The coarse version drawn when small on screen is the same shape: same box, fewer triangles,
// and as closed as the full one (so its shadow is drawn the same way).
TEST(Primitives, CoarseVersionsKeepTheShapeWithFewerTriangles) {
  for (const char* name : {"rounded_box", "cylinder", "cone", "sphere", "capsule", "torus", "screw"}) {
    SCOPED_TRACE(name);
    MeshPtr full = primitives::ByName(name);
    ASSERT_NE(full->lowDetail(), nullptr);
    const Mesh& coarse = *full->lowDetail();
    EXPECT_LT(coarse.triangleCount() * 3 / 2, full->triangleCount());
    EXPECT_EQ(coarse.closed(), full->closed());
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(coarse.boundsMin()[k], full->boundsMin()[k], 0.03f) << "axis " << k;
      EXPECT_NEAR(coarse.boundsMax()[k], full->boundsMax()[k], 0.03f) << "axis " << k;
    }
  }
  EXPECT_EQ(primitives::ByName("box")->lowDetail(), nullptr);  // nothing to spare
}

}  // namespace
