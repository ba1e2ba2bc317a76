#pragma once
// Size of the drawable surface in pixels (the window's, or the headless default), y down for input.
namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  /// Physical pixels per window pixel (2 on a high-DPI display).
  static float pixelRatio() { return ratio_; }
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void SetPixelRatio(float r) { ratio_ = r > 0.f ? r : 1.f; }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float ratio_ = 1.f;
};

}  // namespace engine
