#include "engine/backend/App.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/FrameStats.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WebPage.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"

namespace engine {

namespace {

struct AppGlobals {
  AppConfig config;
  std::vector<std::pair<std::string, std::function<void()>>> restartHooks;
};

AppGlobals& G() {
  static AppGlobals g;
  return g;
}

constexpr float kScriptFrame = 1.f / 60.f;

// One frame of the app loop; false once the app must quit.
bool Frame(Backend& backend, bool scripted) {
  if (!backend.PumpEvents()) return false;
  Input::NewFrame();
  Engine::Tick(scripted || !backend.windowed() ? kScriptFrame : backend.NextFrameDelta());
  backend.Present();
  FrameStats::FrameDone();
  return !Application::isQuitting();
}

}  // namespace

void App::RegisterRestartHook(std::string name, std::function<void()> hook) {
  for (auto& [n, h] : G().restartHooks)
    if (n == name) {
      h = std::move(hook);
      return;
    }
  G().restartHooks.emplace_back(std::move(name), std::move(hook));
}

const AppConfig& App::config() { return G().config; }

std::string App::DataFolder(const AppConfig& config) {
  if (!config.dataDir.empty()) return config.dataDir;
  std::string dir;
  if (char* p = SDL_GetPrefPath(config.organization.c_str(), config.name.c_str())) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

int App::Run(const AppConfig& config, SceneSetup setup, std::unique_ptr<Backend> backend) {
  G().config = config;
  const bool scripted = !config.scriptPath.empty();
  const char* prog = config.name.c_str();
  if (config.headless && !scripted && config.frames < 0 && !config.drivesItself) {
    std::fprintf(stderr, "%s: a headless run needs a script or a frame count\n", prog);
    return 2;
  }

  Application::ResetState();
  Random::InitState(config.seed);
  // A script moves the clock itself, so a run replays the same in a window too.
  if (config.headless || scripted)
    Clock::Reset();
  else
    Clock::UseSystemTime();

  const std::string dir = DataFolder(config);
  if (dir.empty()) {
    std::fprintf(stderr, "%s: no user data folder on this system; give one with --data DIR\n", prog);
    return 2;
  }
  if (!PlayerPrefs::Open(dir)) return 2;

  if (!backend) backend = config.headless ? std::make_unique<HeadlessBackend>() : MakeWindowBackend();
  if (!backend) {
    std::fprintf(stderr, "%s: this build has no window backend; run it with --headless\n", prog);
    return 1;
  }
  if (!backend->Open(config)) return 1;
  Input::Reset();
  FrameStats::Reset();
  // --dev records too, for the live overlay.
  FrameStats::Enable(config.stats || config.dev);

  web::Attach(scripted);
  int code = 0;
  if (!setup || !setup(config)) {
    code = 2;
  } else {
    auto step = [&] { return Frame(*backend, scripted); };
    if (scripted) {
      ScriptHost host;
      host.step = step;
      host.restart = [&] {
        // A new process on the same data folder: the old one quits, the runtime starts afresh.
        Application::SendQuit();
        Engine::Reset();
        Input::Reset();
        Application::ResetState();
        Random::InitState(config.seed);
        if (!PlayerPrefs::Reload()) throw ScriptError("restart: cannot read the stored settings again");
        backend->OnRuntimeReset();
        for (auto& [name, hook] : G().restartHooks)
          if (hook) hook();
        if (!setup(config)) throw ScriptError("restart: the scenes could not be set up again");
      };
      ScriptRunner::SetTimeLimit(config.scriptLimit);
      code = ScriptRunner::RunFile(config.scriptPath, host);
      web::ScriptFinished(code);
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page keeps the game: the loop is the browser's from here on, after a
    // script's run too (it goes on from where the script left it). This never returns.
    if (!config.headless)
      web::RunForever([b = std::shared_ptr<Backend>(std::move(backend)), scripted] { return Frame(*b, scripted); });
#endif
    if (!scripted) {
      for (int n = 0; config.frames < 0 || n < config.frames; ++n)
        if (!step()) break;
    }
    if (code == 0) code = Application::exitCode();
    if (code == 0 && !config.screenshotPath.empty() && !backend->SaveScreenshot(config.screenshotPath)) code = 1;
  }

  Application::SendQuit();
  Engine::Shutdown();
  backend->Close();
  if (config.stats) std::fputs(FrameStats::Report().c_str(), stdout);
  return code;
}

}  // namespace engine
