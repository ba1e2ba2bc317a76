#include "engine/backend/WindowBackend.h"

namespace engine {

// Replaced by the SDL backend.
std::unique_ptr<Backend> MakeWindowBackend() { return nullptr; }
void BuildDemoScene() {}

}  // namespace engine
