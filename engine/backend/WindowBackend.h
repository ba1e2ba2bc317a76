#pragma once
// Factory of the windowed backend (SDL2 + OpenGL), and the demo scene used for a first look.
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

/// The SDL window backend; null when this build has none.
std::unique_ptr<Backend> MakeWindowBackend();

struct DemoOptions {
  /// Extra lit, shadow-casting primitives in a grid on the ground (the renderer benchmark uses 200).
  int extraObjects = 0;
  bool shadows = true;
};

/// Builds the demo scene (ground, lit primitives with shadows, a sprite, particles) into the
/// active scene. Its tall box is named "DemoPillar" and its ground "DemoGround".
void BuildDemoScene();
void BuildDemoScene(const DemoOptions& options);

}  // namespace engine
