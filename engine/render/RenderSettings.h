#pragma once
// RenderSettings: scene-wide lighting and quality knobs read by the renderer each frame.
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  /// Hemisphere ambient: upward-facing surfaces get the sky colour, downward ones the ground's.
  static inline Color ambientSkyColor{0.55f, 0.60f, 0.70f, 1.f};
  static inline Color ambientGroundColor{0.30f, 0.27f, 0.25f, 1.f};
  static inline float ambientIntensity = 0.5f;
  /// Samples of the multisampled frame target (0 or 1: none); -1 picks: 4 on a GPU, none on a
  /// software rasteriser (llvmpipe shades every sample, which costs three times the frame).
  /// The environment variable PT_MSAA=N overrides either. Read when the target is made.
  static inline int msaaSamples = -1;
  /// Side of the square shadow map, in texels; -1 picks 2048 on a GPU, 1024 on a software rasteriser.
  static inline int shadowMapSize = -1;
  /// The shadow map covers the casters, but never more than this distance from the camera.
  static inline float shadowDistance = 40.f;
  /// The shadow lookups only where a caster's shadow can land on screen (the rest of a receiver is
  /// drawn without them: the same colour). Off draws every receiver with them, for comparison.
  static inline bool boundShadowLookups = true;
  /// The screen cameras draw the scene at most at this many pixels, scaled up to the window (the
  /// interface is drawn after, at the window's own resolution), as phones do on dense screens;
  /// 0: always at the window's. -1 picks 540 x 960 pixels' worth on a software rasteriser, where
  /// a frame's cost grows with its pixels, and 0 on a GPU. The environment variable
  /// PT_SCENE_PIXELS=N overrides either. Only frames without multisampling are scaled.
  static inline int maxScenePixels = -1;

  static void Reset() {
    ambientSkyColor = {0.55f, 0.60f, 0.70f, 1.f};
    ambientGroundColor = {0.30f, 0.27f, 0.25f, 1.f};
    ambientIntensity = 0.5f;
    msaaSamples = -1;
    shadowMapSize = -1;
    shadowDistance = 40.f;
    boundShadowLookups = true;
    maxScenePixels = -1;
  }
};

}  // namespace engine
