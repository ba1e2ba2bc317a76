#pragma once
// RenderContext: whether a GL context exists, its drawable size, and the shader prelude for it.
// Interface drawing (Render phase, order 100) draws into the target bound by the 3D pass.
#include <cstdint>
#include <string>

namespace engine {

class RenderContext {
 public:
  /// True while a GL context is current and the renderer's functions are usable.
  static bool available() { return available_; }
  /// Drawable size in physical pixels (the window's back buffer).
  static int drawableWidth() { return width_; }
  static int drawableHeight() { return height_; }
  /// True for GL ES 3.0, false for desktop GL 3.3 core.
  static bool isGLES() { return gles_; }
  /// "#version 330 core" or "#version 300 es" plus default precisions; put before every shader.
  static const char* shaderPrelude();
  /// Changes with every new context, so GPU objects made in an older one are remade, not reused.
  static uint32_t generation() { return generation_; }

  /// Binds the frame target (multisampled) with a full viewport; the 3D pass leaves it bound.
  static void BindFrameTarget();

  /// Compiles and links a program from sources without a prelude; 0 and `error` on failure.
  static unsigned CompileProgram(const char* vertex, const char* fragment, std::string* error);

  // Set by the window backend.
  static void Attach(bool gles, int drawableW, int drawableH);
  static void Resize(int drawableW, int drawableH);
  static void Detach();

 private:
  static inline bool available_ = false;
  static inline bool gles_ = false;
  static inline int width_ = 0;
  static inline int height_ = 0;
  static inline uint32_t generation_ = 0;
};

}  // namespace engine
