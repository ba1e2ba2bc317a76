#pragma once
// RenderTexture: a GPU colour + depth target a camera can draw into (product and tool icons).
// Its colour is a Texture usable by sprites and interface images.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// The colour attachment; null until the target was first drawn in a GL context.
  const TexturePtr& texture() const { return texture_; }
  /// Reads the drawn pixels back (rows top to bottom, or as GL has them: bottom row first);
  /// empty without a context.
  std::vector<uint8_t> ReadPixels(bool bottomRowFirst = false) const;

  /// Creates the GL objects in the current context if needed and binds the framebuffer.
  bool Bind();

 private:
  int width_;
  int height_;
  TexturePtr texture_;
  unsigned fbo_ = 0;
  unsigned depth_ = 0;
  uint32_t generation_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
