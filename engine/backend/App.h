#pragma once
// App: the loop shared by both backends. Opens the backend, sets the scenes up, runs frames (events,
// input, tick, present) for a script, --frames N, or until quit, takes the screenshot and quits
// cleanly (quit hooks run).
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class App {
 public:
  /// Registers scenes and loads the first one; false when content failed (the line is printed).
  using SceneSetup = std::function<bool(const AppConfig& config)>;

  /// Exit code: 0 clean, 1 script failure or no backend, 2 bad configuration or content, else the
  /// code the game gave Application::Quit(int).
  /// A null backend picks HeadlessBackend or MakeWindowBackend() from config.headless.
  static int Run(const AppConfig& config, SceneSetup setup, std::unique_ptr<Backend> backend = nullptr);

  /// Runs on the script's `restart`, after Engine::Reset and before the scenes are set up again:
  /// the place to reset process-wide state. Registering a name again replaces its hook.
  static void RegisterRestartHook(std::string name, std::function<void()> hook);
  /// Runs once at the very end of a run, after the quit hooks and before the scenes go, whose
  /// stored settings are saved again after it (not on a script's `restart`, which goes on).
  /// Registering a name again replaces its hook.
  static void RegisterExitHook(std::string name, std::function<void()> hook);

  /// The data folder in use: --data, else the platform's pref path.
  static std::string DataFolder(const AppConfig& config);
  /// The configuration of the running app (defaults outside Run).
  static const AppConfig& config();
};

}  // namespace engine
