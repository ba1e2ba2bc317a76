#pragma once
// Backend: what the app loop needs from a platform (the SDL window, or nothing at all headless).
#include <cstdint>
#include <string>

namespace engine {

struct AppConfig {
  /// The program's name: the prefix of its error lines and the folder of its user data.
  std::string name = "app";
  /// The publisher's folder above the user data folder.
  std::string organization = "app";
  /// The window's title.
  std::string title = "app";
  bool headless = false;
  std::string scriptPath;
  double scriptLimit = 3600.0;  // seconds of game time a script may advance in all
  std::string dataDir;     // save and settings folder; empty = the platform's pref path
  std::string contentDir = "content";
  uint64_t seed = 0;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string screenshotPath;
  int frames = -1;         // stop after this many frames (-1: run until quit)
  bool drivesItself = false;  // the setup installs what plays and ends the run: no script or frames needed
  bool dev = false;
  bool stats = false;       // print frame statistics per phase at exit
  bool demo = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  /// Opens the window and devices; on failure prints one line and returns false.
  virtual bool Open(const AppConfig& config) = 0;
  /// Open in two halves, for a page that shows nothing until it gets control back: the window with
  /// a first plain frame, then (a frame later) the renderer and devices. Either half fails as Open.
  virtual bool OpenWindow(const AppConfig& config) { return Open(config); }
  virtual bool OpenDevices() { return true; }
  /// Moves pending OS events into Input and the application hooks; false once the app must quit.
  virtual bool PumpEvents() = 0;
  /// Seconds the next frame covers: fixed 1/60 headless, measured (and capped) in a window.
  virtual float NextFrameDelta() = 0;
  /// Shows the frame the Render-phase systems drew (and paces to the target frame rate).
  virtual void Present() = 0;
  /// Writes the last drawn frame as PNG; false (with a log line) when there is no picture.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual bool windowed() const = 0;
  /// The script's `restart` cleared the runtime (Engine::Reset drops every system): register the
  /// backend's per-frame systems (rendering) again.
  virtual void OnRuntimeReset() {}
};

}  // namespace engine
