#pragma once
// Texture: RGBA8 pixels kept on the CPU, uploaded to GL on first use in a context. Textures
// are shared by pointer (TexturePtr); generated ones are made at start-up, no files needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// From width*height*4 bytes, rows top to bottom; null (with a log line) when the sizes disagree.
  static TexturePtr FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
  /// Loads a PNG (or any stb_image format); null with one log line when it cannot be read.
  static TexturePtr LoadPNG(const std::string& path);

  // Generated pictures, white with alpha so that a colour tints them.
  static TexturePtr SoftCircle(int size = 64);
  static TexturePtr Cloud(int size = 128, uint64_t seed = 7);
  static TexturePtr Ring(int size = 64, float thickness = 0.18f);
  static TexturePtr RoundedRect(int width = 64, int height = 64, int radius = 16);
  /// Vertical gradient from `top` to `bottom`.
  static TexturePtr Gradient(int width, int height, const Color& top, const Color& bottom);
  /// A 1x1 white texture (untextured sprites and materials).
  static const TexturePtr& White();

  /// A picture kept compressed on the CPU (a PNG in memory) and in GL only while it is drawn:
  /// uploaded at its first use, its GL copy freed by ReleaseIdle once no frame draws it. `glRows`
  /// are the bytes as GL reads a framebuffer (bottom row first), uploaded as they are and sampled
  /// without mipmaps, as the drawn target they came from. Null when the sizes disagree.
  static TexturePtr Packed(int width, int height, const std::vector<uint8_t>& glRows, std::string name = "");
  /// Idle packed textures whose GL copies are kept, the most recently drawn first.
  static constexpr int kSpareIdle = 8;
  /// Frees the GL copies of the packed textures that neither of the last two frames drew, except
  /// the `spare` most recently drawn of them (drawn again, they are uploaded again). The renderer
  /// calls it once a frame, before drawing.
  static void ReleaseIdle(int spare = kSpareIdle);
  /// Packed textures that have a GL copy now.
  static int residentPacked();
  /// Bytes of the compressed copy; 0 for any other texture.
  size_t packedBytes() const { return packed_.size(); }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  /// Rows top to bottom, 4 bytes a pixel; empty for a texture that lives only on the GPU.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;

  bool linearFilter = true;
  bool repeat = false;

  /// GL name in the current context, uploading if needed; 0 without a context. Renderer use.
  unsigned glHandle() const;
  /// Marks the pixels changed so that the next glHandle uploads them again.
  void SetPixels(std::vector<uint8_t> rgba);

 private:
  friend class RenderTexture;
  Texture(int width, int height, std::string name, unsigned glTexture, uint32_t generation);
  int width_;
  int height_;
  std::string name_;
  std::vector<uint8_t> pixels_;
  mutable unsigned gl_ = 0;
  mutable uint32_t glGeneration_ = 0;
  mutable bool dirty_ = true;
  bool gpuOnly_ = false;
  std::vector<uint8_t> packed_;    // a packed texture's PNG; empty for the other kinds
  mutable uint64_t lastDrawn_ = 0;  // the ReleaseIdle round a packed texture was last used in
  unsigned UploadPacked() const;
};

}  // namespace engine
