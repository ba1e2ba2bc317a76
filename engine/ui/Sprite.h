#pragma once
// Sprite: a region of a pixel image (RGBA8), shared by the images that show it. The UI renderer
// uploads the pixels once per image; headless runs keep them on the CPU only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Pixels of one texture, rows from the top.
struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t id = 0;  // unique per pixel image, the renderer's cache key
};

class Sprite {
 public:
  /// A sprite over the whole of these pixels (width * height * 4 bytes); null when they do not fit.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba);
  /// A PNG file; null, with an error line naming the file, when it cannot be read.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  /// A plain white sprite of this size, for images tinted by their colour.
  static std::shared_ptr<Sprite> White(int width = 4, int height = 4);
  /// Another sprite over a region (pixels, from the top-left) of the same pixels.
  std::shared_ptr<Sprite> Region(std::string name, int x, int y, int width, int height) const;

  const std::string& name() const { return name_; }
  int width() const { return w_; }
  int height() const { return h_; }
  /// Texture coordinates of the region, 0..1, v from the top of the image.
  Rect uv() const { return uv_; }
  const std::shared_ptr<const SpritePixels>& pixels() const { return pixels_; }

 private:
  std::string name_;
  int w_ = 0, h_ = 0;
  Rect uv_{0.f, 0.f, 1.f, 1.f};
  std::shared_ptr<const SpritePixels> pixels_;
};

}  // namespace engine::ui
