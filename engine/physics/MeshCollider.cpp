#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <cstdint>
#include <cstring>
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
    btConvexHullShape raw;
    raw.setMargin(0.f);  // the reduction samples support points, margin included
    for (const Vertex& v : mesh->vertices()) raw.addPoint(ToBt(v.position * scale), false);
    raw.recalcLocalAabb();
    std::unique_ptr<btConvexHullShape> hull;
    if (raw.getNumPoints() > kMaxHullPoints) {
      // Round primitives have hundreds of vertices; a reduced hull keeps contacts cheap.
      const std::vector<btVector3> reduced = ReducedPoints(raw);
      hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(reduced.data()),
                                                 static_cast<int>(reduced.size()), sizeof(btVector3));
    } else {
      hull = std::make_unique<btConvexHullShape>();
      for (int i = 0; i < raw.getNumPoints(); ++i) hull->addPoint(raw.getUnscaledPoints()[i], false);
      hull->recalcLocalAabb();
    }
    hull->setMargin(kHullMargin);
    return hull;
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
