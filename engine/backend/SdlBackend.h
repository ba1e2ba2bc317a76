#pragma once
// SdlBackend: a portrait SDL2 window with a GL 3.3 core (or GL ES 3.0) context, events into Input
// and the application hooks, frame pacing, sound and haptics devices.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

/// Keeps every loaded library (GL and audio drivers) loaded until exit, so that what they hold is
/// not reported as leaked once SDL lets them go. Call once a GL context exists.
void PinLoadedLibraries();

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;
  bool Open(const AppConfig& config) override;
  bool OpenWindow(const AppConfig& config) override;
  bool OpenDevices() override;
  bool PumpEvents() override;
  float NextFrameDelta() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;
  void Close() override;
  bool windowed() const override { return true; }
  void OnRuntimeReset() override;

  /// Handles one SDL event (SDL_Event*); false when it asks the app to quit. Used by PumpEvents.
  bool HandleEvent(const void* sdlEvent);

 private:
  void UpdateSizes();
  void InstallRenderSystems();  // the renderer's systems and the backend's flush after them
  void PaceFrame();
  std::string MsSinceOpen() const;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  uint64_t lastFrame_ = 0;
  uint64_t deadline_ = 0;  // when the last frame was due (performance counter)
  std::vector<int> frameSystems_;
  uint64_t openedAt_ = 0;
  std::string startTimings_;  // the start-up report, finished by OpenDevices
  std::string prog_;
  bool vsync_ = false;
  bool minimised_ = false;
  bool keepCopy_ = false;  // a screenshot is wanted after the last swap
};

}  // namespace engine
