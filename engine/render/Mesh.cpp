#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>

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
}

void Mesh::ComputeBounds() {
  if (vertices_.empty()) {
    min_ = max_ = Vector3{0.f};
    return;
  }
  min_ = max_ = vertices_[0].position;
  for (auto& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

unsigned Mesh::glVertexArray() const {
  if (!RenderContext::available()) return 0;
  if (glGeneration_ != RenderContext::generation()) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  } else {
    glBindVertexArray(vao_);
  }
  if (dirty_) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STATIC_DRAW);
    dirty_ = false;
  }
  return vao_;
}

}  // namespace engine
