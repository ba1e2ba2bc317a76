// The automation script on the bare runtime: every line runs or ends the run with its error, within
// the run's time limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    engine::Log::SetQuiet(true);
    // Files named by a script would land wherever the fuzzer runs.
    engine::ScriptRunner::RegisterCommand("dump", [](const engine::ScriptRunner::Args&, engine::ScriptContext&) {});
    return true;
  }();
  (void)once;
  engine::Engine::Reset();
  engine::Application::ResetState();
  engine::Clock::Reset();
  engine::Input::Reset();
  engine::ScriptHost host;
  host.step = [] {
    engine::Input::NewFrame();
    engine::Engine::Tick(1.f / 60.f);
    return !engine::Application::isQuitting();
  };
  host.restart = [] { engine::Engine::Reset(); };
  engine::ScriptRunner::Run(std::string_view(reinterpret_cast<const char*>(data), size), host);
  return 0;
}
