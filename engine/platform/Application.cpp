/*
 * Holds the application's process-wide state in one AppState and passes its changes on. Pause and
 * focus changes store the new value, call the installed hook and save PlayerPrefs when the app
 * leaves the foreground. Quit only records the request; SendQuit later runs the quit hook and
 * saves. URLs pass a scheme and character check before they are recorded and handed to the opener.
 */
#include "engine/platform/Application.h"

#include <cctype>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {

struct AppState {
  int targetFrameRate = -1;
  std::function<bool(const std::string&)> opener;
  Application::Lifecycle lifecycle;
  std::vector<std::string> opened;
  std::string identifier = Application::kDefaultIdentifier;
  std::string version = "0.1.0";
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  bool quitSent = false;
  int exitCode = 0;
};

AppState& A() {
  static AppState a;
  return a;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps > 0 ? fps : -1; }

bool Application::IsAllowedURL(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // the opener gets one clean word
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsAllowedURL(url)) {
    Log::Warning("OpenURL refused (only http, https and market links open): " + std::string(url));
    return false;
  }
  std::string u(url);
  // Recorded before the opener runs, so a URL whose opening fails is in the list as well.
  A().opened.push_back(u);
  if (A().opener && !A().opener(u)) {
    Log::Warning("OpenURL failed: " + u);
    return false;
  }
  return true;
}

void Application::SetLifecycle(Lifecycle hooks) { A().lifecycle = std::move(hooks); }

void Application::SetURLOpener(std::function<bool(const std::string&)> opener) { A().opener = std::move(opener); }
const std::vector<std::string>& Application::openedURLs() { return A().opened; }

const std::string& Application::identifier() { return A().identifier; }
void Application::SetIdentifier(std::string id) { A().identifier = std::move(id); }
const std::string& Application::version() { return A().version; }
void Application::SetVersion(std::string version) { A().version = std::move(version); }

bool Application::isFocused() { return A().focused; }
bool Application::isPaused() { return A().paused; }

void Application::SetPaused(bool paused) {
  if (A().paused == paused) return;
  // Stored before the hook, so the hook sees the new state and a repeated call from inside it
  // returns at once.
  A().paused = paused;
  if (A().lifecycle.pause) A().lifecycle.pause(paused);
  // Saving after the hook keeps the preferences it has just written.
  if (paused) PlayerPrefs::Save();
}

void Application::SetFocused(bool focused) {
  if (A().focused == focused) return;
  A().focused = focused;
  if (A().lifecycle.focus) A().lifecycle.focus(focused);
  if (!focused) PlayerPrefs::Save();
}

void Application::Quit() { A().quitting = true; }
void Application::Quit(int exitCode) {
  A().quitting = true;
  // Quit(3) then Quit(5) leaves 3, while a first Quit(0) still lets a later code in.
  if (A().exitCode == 0) A().exitCode = exitCode;
}
int Application::exitCode() { return A().exitCode; }
bool Application::isQuitting() { return A().quitting; }

void Application::SendQuit() {
  if (A().quitSent) return;
  // Set before the hook, so a hook that calls SendQuit again does not recurse.
  A().quitSent = true;
  if (A().lifecycle.quit) A().lifecycle.quit();
  PlayerPrefs::Save();
}

// The version is kept as well.
void Application::ResetState() {
  auto& a = A();
  a.opened.clear();
  a.targetFrameRate = -1;
  a.focused = true;
  a.paused = false;
  a.quitting = false;
  a.quitSent = false;
  a.exitCode = 0;
}

}  // namespace engine
