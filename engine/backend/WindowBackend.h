#pragma once
// Factory of the windowed backend (SDL2 + OpenGL), and the demo scene used for a first look.
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

/// The SDL window backend; null when this build has none.
std::unique_ptr<Backend> MakeWindowBackend();

/// Builds the demo scene (ground, lit primitives with shadows, a sprite, particles) into the
/// active scene.
void BuildDemoScene();

}  // namespace engine
