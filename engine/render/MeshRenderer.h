#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)), sharedMaterial_(std::move(material)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr m) { mesh_ = std::move(m); }

  /// The material as assigned, possibly shared with other renderers.
  const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialPtr m) { sharedMaterial_ = std::move(m); ownsMaterial_ = false; }
  /// This renderer's own material: the first call replaces a shared one with a copy, so that a
  /// colour change here does not reach other renderers.
  const MaterialPtr& material();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool v) { castShadows_ = v; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool v) { receiveShadows_ = v; }

  /// World-space bounds of the mesh's box under the current transform.
  void WorldBounds(Vector3& min, Vector3& max) const;

 private:
  MeshPtr mesh_;
  MaterialPtr sharedMaterial_;
  bool ownsMaterial_ = false;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
};

/// Grows [min, max] to hold the world bounds of every mesh renderer in `root`'s tree (inactive ones
/// too when asked); leaves them as they are when there is none.
void EncloseMeshRenderers(const GameObject& root, Vector3& min, Vector3& max, bool includeInactive = false);

}  // namespace engine
