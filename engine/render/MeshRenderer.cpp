/*
 * Works out a renderer's private material and its world-space box. EncloseMeshRenderers widens the
 * caller's box by each renderer's WorldBounds, so the caller must start it from a real or inverted
 * box.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

const MaterialPtr& MeshRenderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? Material::Copy(*sharedMaterial_) : Material::Make();
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

void MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const {
  Vector3 lo = mesh_ ? mesh_->boundsMin() : Vector3{0.f};
  Vector3 hi = mesh_ ? mesh_->boundsMax() : Vector3{0.f};
  Matrix4x4 m = transform()->localToWorldMatrix();
  // Starts inverted, so the first corner sets both ends.
  min = Vector3{1e30f};
  max = Vector3{-1e30f};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the high x, y and z: i = 5 gives (hi.x, lo.y, hi.z).
    Vector3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vector3 w = Vector3(m * Vector4(p, 1.f));
    min = glm::min(min, w);
    max = glm::max(max, w);
  }
}

void EncloseMeshRenderers(const GameObject& root, Vector3& min, Vector3& max, bool includeInactive) {
  for (auto* r : root.GetComponentsInChildren<MeshRenderer>(includeInactive)) {
    Vector3 lo, hi;
    r->WorldBounds(lo, hi);
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }
}

}  // namespace engine
