#pragma once
// Application: frame rate target, the system URL opener (http, https and market links only), the
// app's identifier, and the pause / focus / quit state delivered to every component's hooks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  static constexpr const char* kDefaultIdentifier = "com.perfecttorque.game";

  static int targetFrameRate();
  /// -1 or 0: the platform's default (the display's refresh in a window).
  static void SetTargetFrameRate(int fps);

  /// Opens an http, https or market URL through the opener hook and returns true; anything else
  /// (another scheme, blanks or control characters) is refused with a warning line. Every opened
  /// URL is recorded, so tests and headless runs can read them.
  static bool OpenURL(std::string_view url);
  static bool IsAllowedURL(std::string_view url);
  /// The SDL backend sets SDL_OpenURL here; null (headless) only records.
  static void SetURLOpener(std::function<bool(const std::string&)> opener);
  static const std::vector<std::string>& openedURLs();

  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  static const std::string& version();
  static void SetVersion(std::string version);

  /// Where pause, focus and quit are delivered (the engine installs its component hooks on first
  /// use); a null member drops that event.
  struct Lifecycle {
    std::function<void(bool paused)> pause;
    std::function<void(bool focused)> focus;
    std::function<void()> quit;
  };
  static void SetLifecycle(Lifecycle hooks);

  static bool isFocused();
  static bool isPaused();
  /// The app goes to (true) or comes back from (false) the background: OnApplicationPause hooks
  /// run; nothing happens when the state does not change.
  static void SetPaused(bool paused);
  /// OnApplicationFocus hooks run; nothing happens when the state does not change.
  static void SetFocused(bool focused);

  /// Asks the app loop to end after this frame.
  static void Quit();
  /// Same, ending the process with a nonzero exit code (the first one given wins), for a game-side
  /// failure such as a bot that finds the game stuck.
  static void Quit(int exitCode);
  /// The code asked for by Quit(int), 0 when none.
  static int exitCode();
  static bool isQuitting();
  /// Runs every OnApplicationQuit hook, once per process (the app loop calls it on the way out).
  static void SendQuit();

  /// A new process: focused, not paused, no quit asked, no URLs recorded, default frame rate; the
  /// opener, the identifier and the lifecycle hooks are kept.
  static void ResetState();
};

}  // namespace engine
