#include "engine/render/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct TrimState {
  int system = -1;
  const Scene* scene = nullptr;
  int resident = 0;
  int64_t count = 0;
  double longestMs = 0;
};

TrimState& S() {
  static TrimState s;
  return s;
}

// A screen of icons leaving the GL frees a quarter of a megabyte each; one or two going are the
// spares turning over.
constexpr int kIconsGone = 4;

void AtEndOfFrame() {
  auto& s = S();
  const Scene* scene = SceneManager::GetActiveScene();
  const int resident = Texture::residentPacked();
  // A new scene is built while the one it replaces is still alive, so its address differs.
  const bool swapped = scene != s.scene && s.scene != nullptr;
  const bool iconsGone = resident + kIconsGone <= s.resident;
  s.scene = scene;
  s.resident = resident;
  if (swapped || iconsGone) HeapTrim::TrimNow();
}

}  // namespace

void HeapTrim::Install() {
  auto& s = S();
  if (s.system >= 0) Engine::RemoveSystem(s.system);
  s.scene = nullptr;
  s.resident = Texture::residentPacked();
  s.system = Engine::AddSystem(FramePhase::EndOfFrame, AtEndOfFrame, 1000);
}

double HeapTrim::TrimNow() {
  const auto start = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  auto& s = S();
  ++s.count;
  s.longestMs = std::max(s.longestMs, ms);
  char line[64];
  std::snprintf(line, sizeof line, "heap trim: %.2f ms", ms);
  Log::Info(line);
  return ms;
}

int64_t HeapTrim::count() { return S().count; }
double HeapTrim::longestMs() { return S().longestMs; }

}  // namespace engine
