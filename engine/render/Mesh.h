#pragma once
// Mesh: triangles with positions, normals and texture coordinates. Front faces wind clockwise seen
// from outside in the left-handed world (cross(b - a, c - a) points outward).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = "");
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  Vector3 boundsMin() const { return min_; }
  Vector3 boundsMax() const { return max_; }
  /// Replaces the geometry (the GPU copy is refreshed on the next draw).
  void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  /// A coarser mesh of the same shape, drawn instead while the object is small on screen.
  const std::shared_ptr<Mesh>& lowDetail() const { return lowDetail_; }
  void SetLowDetail(std::shared_ptr<Mesh> coarse) { lowDetail_ = std::move(coarse); }
  /// Counts the calls of Set, so a cached picture of the mesh can tell it changed.
  uint32_t revision() const { return revision_; }
  /// True when the triangles enclose a volume with consistent winding: every edge (between
  /// positions, so texture seams do not count) is shared by exactly two triangles, once in each
  /// direction. Such a mesh's back faces can never be the nearest surface, so they can be culled
  /// in the shadow pass; open ones (planes, quads) cast from both sides.
  bool closed() const;
  /// True when every vertex has the same normal (a plane, a quad): the lighting that depends on
  /// the normal alone is then the same over the whole mesh.
  bool flat() const;
  /// Said by the maker of a flat mesh whose bounds are flat along one axis: its front faces cover
  /// the whole rectangle of its bounds, seen from the side its normal points to (a plane, a quad).
  /// The renderer may then draw it as any other triangles over that rectangle. Set forgets it.
  bool fillsBounds() const { return fillsBounds_; }
  void SetFillsBounds(bool fills) { fillsBounds_ = fills; }

  /// Binds the vertex array in the current GL context, uploading if needed; renderer use.
  unsigned glVertexArray() const;

 private:
  void ComputeBounds();
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Vector3 min_{0.f};
  Vector3 max_{0.f};
  mutable unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  mutable uint32_t glGeneration_ = 0;
  mutable bool dirty_ = true;
  uint32_t revision_ = 0;
  std::shared_ptr<Mesh> lowDetail_;
  mutable int closed_ = -1;  // unknown until asked
  mutable int flat_ = -1;    // unknown until asked
  bool fillsBounds_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
