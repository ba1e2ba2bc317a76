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
  std::vector<std::pair<std::string, std::function<void()>>> exitHooks;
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

// Input, frame statistics and the page's hooks are fresh, then the scenes are set up; false when
// they could not be.
bool StartRuntime(const AppConfig& config, const App::SceneSetup& setup, bool scripted) {
  Input::Reset();
  FrameStats::Reset();
  // --dev records too, for the live overlay.
  FrameStats::Enable(config.stats || config.dev);
  web::Attach(scripted);
  return setup && setup(config);
}

void Stop(const AppConfig& config, Backend& backend) {
  Application::SendQuit();
  if (!G().exitHooks.empty()) {
    for (auto& [name, hook] : G().exitHooks)
      if (hook) hook();
    PlayerPrefs::Save();
  }
  Engine::Shutdown();
  backend.Close();
  if (config.stats) std::fputs(FrameStats::Report().c_str(), stdout);
}

#ifdef __EMSCRIPTEN__
// A page shows nothing until it gets control back, so a played game in the browser opens its
// window with a plain frame and returns to the page; the rest of the start (the saves from
// IndexedDB, the renderer and devices, the scenes) happens in the animation frames after, and
// the game's own frames follow in the same loop. Never returns unless the window cannot open.
int RunInPage(const AppConfig& config, App::SceneSetup setup, std::unique_ptr<Backend> owned, const std::string& dir) {
  std::shared_ptr<Backend> backend(std::move(owned));
  if (!backend->OpenWindow(config)) return 1;
  enum class Stage { Saves, Running, Stopped };
  auto stage = std::make_shared<Stage>(Stage::Saves);
  web::RunForever([=] {
    switch (*stage) {
      case Stage::Saves: {
        if (!web::SavesLoaded()) return true;
        const bool ok = PlayerPrefs::Open(dir) && backend->OpenDevices() && StartRuntime(config, setup, false);
        *stage = Stage::Running;
        if (ok) break;
        // The line is printed; the page keeps the last frame.
        *stage = Stage::Stopped;
        Stop(config, *backend);
        return false;
      }
      case Stage::Running: break;
      case Stage::Stopped: return false;
    }
    if (Frame(*backend, false)) return true;
    *stage = Stage::Stopped;
    Stop(config, *backend);
    return false;
  });
  return 0;
}
#endif

}  // namespace

namespace {

void Register(std::vector<std::pair<std::string, std::function<void()>>>& hooks, std::string name,
              std::function<void()> hook) {
  for (auto& [n, h] : hooks)
    if (n == name) {
      h = std::move(hook);
      return;
    }
  hooks.emplace_back(std::move(name), std::move(hook));
}

}  // namespace

void App::RegisterRestartHook(std::string name, std::function<void()> hook) {
  Register(G().restartHooks, std::move(name), std::move(hook));
}

void App::RegisterExitHook(std::string name, std::function<void()> hook) {
  Register(G().exitHooks, std::move(name), std::move(hook));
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
#ifdef __EMSCRIPTEN__
  if (!config.headless && !scripted)
    return RunInPage(config, std::move(setup), backend ? std::move(backend) : MakeWindowBackend(), dir);
#endif
  if (!PlayerPrefs::Open(dir)) return 2;

  if (!backend) backend = config.headless ? std::make_unique<HeadlessBackend>() : MakeWindowBackend();
  if (!backend) {
    std::fprintf(stderr, "%s: this build has no window backend; run it with --headless\n", prog);
    return 1;
  }
  if (!backend->Open(config)) return 1;
  int code = 0;
  if (!StartRuntime(config, setup, scripted)) {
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
    // script's run (it goes on from where the script left it). This never returns.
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
  Stop(config, *backend);
  return code;
}

}  // namespace engine
