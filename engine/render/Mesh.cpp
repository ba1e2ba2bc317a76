/*
 * Keeps a triangle mesh in memory and mirrors it into GL buffers when glVertexArray is called. Set
 * swaps the geometry and only marks it dirty, so the upload waits for that call, which needs a
 * current context. Flatness and closedness are worked out on first request and cached until the
 * next Set.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/RenderContext.h"

namespace engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  ComputeBounds();
}

Mesh::~Mesh() {
  // Names from an older context died with it; deleting them would hit another object.
  if (vao_ && RenderContext::available() && glGeneration_ == RenderContext::generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
  }
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ComputeBounds();
  dirty_ = true;
  ++revision_;
  // -1 means not computed yet; flat() and closed() work the answer out again when next asked.
  closed_ = -1;
  flat_ = -1;
  fillsBounds_ = false;
}

// Compares normals exactly with the first vertex's, so a tiny difference already counts as not
// flat. An empty mesh is not flat.
bool Mesh::flat() const {
  if (flat_ < 0) {
    const auto same = [&](const Vertex& v) { return v.normal == vertices_.front().normal; };
    flat_ = !vertices_.empty() && std::all_of(vertices_.begin(), vertices_.end(), same) ? 1 : 0;
  }
  return flat_ == 1;
}

bool Mesh::closed() const {
  if (closed_ >= 0) return closed_ == 1;
  // One id per distinct position: points closer than a 100000th of the mesh's size are one (the
  // seam of a revolved surface closes at cos(2 pi), which is not bit for bit cos(0)). A grid of
  // cells that size, each point compared with those in its cell and the cells around it.
  struct Key {
    int64_t x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>(k.x * 73856093) ^ static_cast<size_t>(k.y * 19349663) ^
             static_cast<size_t>(k.z * 83492791);
    }
  };
  const Vector3 extent = max_ - min_;
  // A mesh 2 units across gets a tolerance of 0.00002. The 1e-6 floor keeps the divisions below
  // from dividing by zero when all points coincide.
  const float eps = std::max({extent.x, extent.y, extent.z, 1e-6f}) * 1e-5f;
  auto cell = [eps](const Vector3& p) {
    return Key{static_cast<int64_t>(std::floor(p.x / eps)), static_cast<int64_t>(std::floor(p.y / eps)),
               static_cast<int64_t>(std::floor(p.z / eps))};
  };
  std::unordered_map<Key, std::vector<uint32_t>, KeyHash> cells;  // vertex indices of each id's first point
  std::vector<uint32_t> idOf(vertices_.size());
  uint32_t ids = 0;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vector3& p = vertices_[i].position;
    const Key k = cell(p);
    bool found = false;
    // Points within the tolerance can still fall in adjacent cells: with eps 0.00001, x = 0.000019
    // is in cell 1 and 0.000021 in cell 2.
    for (int64_t dx = -1; dx <= 1 && !found; ++dx)
      for (int64_t dy = -1; dy <= 1 && !found; ++dy)
        for (int64_t dz = -1; dz <= 1 && !found; ++dz) {
          auto it = cells.find(Key{k.x + dx, k.y + dy, k.z + dz});
          if (it == cells.end()) continue;
          for (uint32_t j : it->second) {
            Vector3 d = glm::abs(vertices_[j].position - p);
            if (d.x <= eps && d.y <= eps && d.z <= eps) {
              idOf[i] = idOf[j];
              found = true;
              break;
            }
          }
        }
    if (!found) {
      idOf[i] = ids++;
      // Only the first point of each id enters the grid, so later ones are measured against it and
      // a chain of close points cannot drift into one id.
      cells[k].push_back(static_cast<uint32_t>(i));
    }
  }
  // Each directed edge once, and its reverse once.
  std::unordered_map<uint64_t, int> edges;
  bool ok = !indices_.empty() && indices_.size() % 3 == 0;
  for (size_t t = 0; ok && t + 2 < indices_.size(); t += 3) {
    uint32_t v[3];
    for (int k = 0; k < 3; ++k) {
      // An index past the vertices makes the mesh not closed instead of reading outside idOf.
      if (indices_[t + k] >= idOf.size()) {
        ok = false;
        break;
      }
      v[k] = idOf[indices_[t + k]];
    }
    if (!ok) break;
    for (int k = 0; k < 3; ++k) {
      uint32_t a = v[k], b = v[(k + 1) % 3];
      // Fails on an edge whose ends were welded together, and on a direction used twice, as when
      // two neighbours wind opposite ways.
      if (a == b || ++edges[static_cast<uint64_t>(a) << 32 | b] > 1) ok = false;
    }
  }
  for (auto it = edges.begin(); ok && it != edges.end(); ++it) {
    // Swaps the two halves of the key: edge 1 to 2 becomes 2 to 1. A border edge has no such
    // partner.
    uint64_t reverse = (it->first << 32) | (it->first >> 32);
    auto r = edges.find(reverse);
    if (r == edges.end() || r->second != 1) ok = false;
  }
  closed_ = ok ? 1 : 0;
  return ok;
}

void Mesh::ComputeBounds() {
  if (vertices_.empty()) {
    // An empty mesh gets a zero-size box at the origin.
    min_ = max_ = Vector3{0.f};
    return;
  }
  min_ = max_ = vertices_[0].position;
  for (auto& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

// Leaves the vertex array bound as well as returning it; 0 without a context.
unsigned Mesh::glVertexArray() const {
  if (!RenderContext::available()) return 0;
  if (glGeneration_ != RenderContext::generation()) {
    // Names from an earlier context are dropped, not deleted, and the data is marked for upload
    // because the new buffers start empty.
    vao_ = vbo_ = ebo_ = 0;
    dirty_ = true;
  }
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glGeneration_ = RenderContext::generation();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The vertex array records this binding, so it has to be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  } else {
    glBindVertexArray(vao_);
  }
  if (dirty_) {
    // The array buffer binding is not part of the vertex array, so it must be bound again before
    // uploading.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STATIC_DRAW);
    dirty_ = false;
  }
  return vao_;
}

}  // namespace engine
