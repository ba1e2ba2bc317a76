#pragma once
// HeadlessBackend: no window, no audio device, no picture; every frame is exactly 1/60 s.
#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  bool Open(const AppConfig& config) override;
  bool PumpEvents() override;
  float NextFrameDelta() override { return 1.f / 60.f; }
  void Present() override {}
  bool SaveScreenshot(const std::string& path) override;
  void Close() override {}
  bool windowed() const override { return false; }
};

}  // namespace engine
