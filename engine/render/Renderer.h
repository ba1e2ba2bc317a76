#pragma once
// Renderer: the GL drawing of the scene (shadow map, lit meshes, sprites, particles) into a
// multisampled frame target. It only reads the scene. Used by the window backend; nothing else
// needs it, and nothing in it runs without a GL context.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;

struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;
  int shadowCasters = 0;       // in the shadow map
  int shadowCastersDrawn = 0;  // drawn into it this frame (still ones come from a cached map)
  int drawsWithoutLookups = 0;  // opaque draws, or parts, made without the shadow lookups
  int sprites = 0;
  int particles = 0;
  int64_t triangles = 0;
  int msaaSamples = 0;  // of the frame target
  bool sceneCovered = false;  // the interface hid the whole screen: no screen camera drawn
  int sceneWidth = 0, sceneHeight = 0;  // the size the screen cameras drew at (scaled up when below the frame's)
  int64_t scaledPixels = 0;  // frame pixels the scaled-up scene was drawn into (not those the interface hides)
  bool dimApplied = false;  // the scaled scene got the interface's dimmer (the interface leaves it out)
};

class Renderer {
 public:
  /// Creates the programs and buffers in the current context; false with a log line on failure.
  static bool Init();
  /// Frees the GL objects (call while the context is still current).
  static void Shutdown();
  static bool initialized();

  /// Registers the Render-phase systems: frame start (order -1000) and the cameras (order 0).
  /// Safe to call again after Engine::Reset dropped them.
  static void Install();
  /// True when the scene pass ran since the last call (the backend re-installs otherwise).
  static bool ConsumeFrameDrawn();

  /// Binds the frame target (made or resized to the drawable) and clears it.
  static void BeginFrame();
  /// Draws every enabled camera: those with a target texture first, then the screen ones.
  static void DrawCameras();
  /// Draws one camera now into its target texture (icons of products and tools); false without
  /// a context or a target.
  static bool RenderCamera(Camera& camera);

  /// Copies the finished frame to the window's back buffer (before the swap); with `keepCopy`
  /// the picture stays readable by ReadFrame after the swap.
  static void PresentToScreen(bool keepCopy = true);
  /// The last finished frame, rows top to bottom, RGBA; empty when nothing was drawn.
  static std::vector<uint8_t> ReadFrame(int& width, int& height);
  /// Writes the last finished frame as PNG; false with a log line on failure.
  static bool SaveFramePNG(const std::string& path);

  /// A part of the drawable, in pixels with y up.
  struct ScreenRect {
    float x, y, width, height;
  };
  /// What the interface hides this frame with opaque fills: the screen cameras leave those
  /// pixels unshaded (they are marked near in the depth buffer first), and with `whole` the
  /// screen cameras are not drawn at all. Set after BeginFrame, which forgets the last one.
  static void SetScreenCover(bool whole, std::vector<ScreenRect> rects);
  /// The interface's full-screen dimmer (straight colour, alpha 0 for none), which a scene drawn
  /// below the frame's size gets before it is scaled up: a blend over its pixels instead of the
  /// frame's. stats().dimApplied says whether it did. Set after BeginFrame, which forgets the
  /// last one.
  static void SetScreenDim(float r, float g, float b, float a);

  static const RenderStats& stats();
};

}  // namespace engine
