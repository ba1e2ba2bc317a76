#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

using namespace physics_detail;

namespace {

// The triangle data must outlive the shape that points into it: a base class is built first.
struct TriangleStore {
  std::unique_ptr<btTriangleMesh> triangles;
};
struct OwningTriangleShape : private TriangleStore, public btBvhTriangleMeshShape {
  explicit OwningTriangleShape(std::unique_ptr<btTriangleMesh> t)
      : TriangleStore{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

constexpr float kHullMargin = 0.005f;
constexpr int kMaxHullPoints = 64;

// The reduction is a pure function of the points, and every level builds the same few bodies
// again: the reduced points are kept per input (compared whole, not only by hash).
struct ReducedHull {
  std::vector<float> input;  // x, y, z of each point
  std::vector<btVector3> points;
};
constexpr size_t kMaxCachedHulls = 64;

std::vector<btVector3> ReducedPoints(btConvexHullShape& raw) {
  std::vector<float> input;
  input.reserve(static_cast<size_t>(raw.getNumPoints()) * 3);
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < raw.getNumPoints(); ++i) {
    const btVector3& p = raw.getUnscaledPoints()[i];
    for (int k = 0; k < 3; ++k) {
      float f = p[k];
      input.push_back(f);
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
  static std::unordered_map<uint64_t, ReducedHull> cache;
  auto it = cache.find(hash);
  if (it != cache.end() && it->second.input == input) return it->second.points;
  btShapeHull reducer(&raw);
  reducer.buildHull(0.f);
  std::vector<btVector3> points(reducer.getVertexPointer(), reducer.getVertexPointer() + reducer.numVertices());
  if (it == cache.end()) {
    if (cache.size() >= kMaxCachedHulls) cache.clear();
    cache.emplace(hash, ReducedHull{std::move(input), points});
  }
  return points;
}

// Every level builds the same bodies again from meshes shared for the whole run (the collider and
// its body each ask): the hull's points are kept per mesh, while it lives unchanged, and per scale
// (compared by bits: a mirrored zero gives other points).
struct HullPoints {
  std::weak_ptr<const Mesh> mesh;
  uint32_t revision = 0;
  Vector3 scale{0.f};
  bool reduced = false;
  std::vector<btVector3> points;
};
constexpr size_t kMaxCachedShapes = 256;

std::vector<HullPoints>& ShapeCache() {
  static std::vector<HullPoints> cache;
  return cache;
}

// Scales are keys compared by their bits, as the cache has always told them apart.
// (memcpy, not std::bit_cast: the browser build's standard library has no bit_cast.)
bool SameBits(const Vector3& a, const Vector3& b) {
  for (int i = 0; i < 3; ++i) {
    uint32_t x = 0;
    uint32_t y = 0;
    std::memcpy(&x, &a[i], sizeof x);
    std::memcpy(&y, &b[i], sizeof y);
    if (x != y) return false;
  }
  return true;
}

const HullPoints* FindHull(const MeshPtr& mesh, const Vector3& scale) {
  for (const HullPoints& h : ShapeCache())
    if (h.revision == mesh->revision() && SameBits(h.scale, scale) &&
        h.mesh.lock() == mesh)
      return &h;
  return nullptr;
}

std::unique_ptr<btConvexHullShape> HullFrom(const HullPoints& h) {
  std::unique_ptr<btConvexHullShape> hull;
  if (h.reduced) {
    hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(h.points.data()),
                                               static_cast<int>(h.points.size()), sizeof(btVector3));
  } else {
    hull = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : h.points) hull->addPoint(p, false);
    hull->recalcLocalAabb();
  }
  hull->setMargin(kHullMargin);
  return hull;
}

}  // namespace

void MeshCollider::SetSharedMesh(MeshPtr m) {
  mesh_ = std::move(m);
  if (isActiveAndEnabled()) Refresh();
}

void MeshCollider::SetConvex(bool c) {
  if (convex_ == c) return;
  convex_ = c;
  if (isActiveAndEnabled()) Refresh();
}

MeshPtr MeshCollider::ResolvedMesh() const {
  if (mesh_) return mesh_;
  if (auto* r = gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr) return r->mesh();
  return nullptr;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool forDynamic) const {
  MeshPtr mesh = ResolvedMesh();
  if (!mesh || mesh->vertices().empty()) return nullptr;
  if (convex_ || forDynamic) {
    if (const HullPoints* known = FindHull(mesh, scale)) return HullFrom(*known);
    btConvexHullShape raw;
    raw.setMargin(0.f);  // the reduction samples support points, margin included
    for (const Vertex& v : mesh->vertices()) raw.addPoint(ToBt(v.position * scale), false);
    raw.recalcLocalAabb();
    HullPoints made{mesh, mesh->revision(), scale, false, {}};
    if (raw.getNumPoints() > kMaxHullPoints) {
      // Round primitives have hundreds of vertices; a reduced hull keeps contacts cheap.
      made.reduced = true;
      made.points = ReducedPoints(raw);
    } else {
      made.points.assign(raw.getUnscaledPoints(), raw.getUnscaledPoints() + raw.getNumPoints());
    }
    auto& cache = ShapeCache();
    if (cache.size() >= kMaxCachedShapes) cache.clear();
    cache.push_back(std::move(made));
    return HullFrom(cache.back());
  }
  auto store = std::make_unique<btTriangleMesh>();
  const auto& vs = mesh->vertices();
  const auto& is = mesh->indices();
  for (size_t i = 0; i + 2 < is.size(); i += 3) {
    if (is[i] >= vs.size() || is[i + 1] >= vs.size() || is[i + 2] >= vs.size()) continue;
    store->addTriangle(ToBt(vs[is[i]].position * scale), ToBt(vs[is[i + 1]].position * scale),
                                 ToBt(vs[is[i + 2]].position * scale));
  }
  if (store->getNumTriangles() == 0) return nullptr;
  return std::make_unique<OwningTriangleShape>(std::move(store));
}

}  // namespace engine
