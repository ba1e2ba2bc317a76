#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>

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
      btShapeHull reducer(&raw);
      reducer.buildHull(0.f);
      hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(reducer.getVertexPointer()),
                                                 reducer.numVertices(), sizeof(btVector3));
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
