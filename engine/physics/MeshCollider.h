#pragma once
// MeshCollider: a collider from a mesh (the MeshRenderer's on the same object unless set). Convex
// (a hull of the vertices) or, for a static obstacle only, the exact triangles.
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const MeshPtr& sharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr m);
  bool convex() const { return convex_; }
  void SetConvex(bool c);

  /// The mesh in use: the one set, else the MeshRenderer's.
  MeshPtr ResolvedMesh() const;

  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forDynamic) const override;

 private:
  MeshPtr mesh_;
  bool convex_ = false;
};

}  // namespace engine
