#include "engine/backend/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/automation/Snapshot.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

bool gPlayed = false;
bool gFirstShown = false;
std::function<bool()>* gFrame = nullptr;

void RunFrame() {
  if (!gFrame || !(*gFrame)()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// The page's window.ptSnapshot(): the snapshot as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pt_snapshot() {
  static std::string text;
  text = engine::Snapshot::Take().dump();
  return text.c_str();
}

// visibilitychange: a hidden page is an app sent to the background (the quit time is stored).
EMSCRIPTEN_KEEPALIVE void pt_page_visible(int visible) {
  if (!gPlayed) return;
  engine::AudioDevice::PauseAll(!visible);
  engine::Application::SetPaused(!visible);
}

}  // extern "C"

namespace engine::web {

void Attach(bool scripted) {
  gPlayed = !scripted;
  PlayerPrefs::SetAfterWrite([] { EM_ASM({ if (Module.ptSyncSaves) Module.ptSyncSaves(); }); });
  // A script's frames yield to the browser at each present; the browser's own loop must not.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, scripted ? "1" : "0");
}

void ScriptFinished(int code) {
  gPlayed = true;  // the game goes on live: the page's visibility counts from here
  const std::string snap = Snapshot::Take().dump();
  EM_ASM({ Module.ptScriptSnapshot = JSON.parse(UTF8ToString($1)); Module.ptScriptResult = $0; }, code,
         snap.c_str());
}

void FramePresented(bool sceneDrawn) {
  static bool anyShown = false;
  if (!anyShown) {
    anyShown = true;
    EM_ASM({ requestAnimationFrame(function() { Module.ptFirstPresent = performance.now(); }); });
  }
  if (sceneDrawn && !gFirstShown) {
    gFirstShown = true;
    EM_ASM({
      requestAnimationFrame(function() {
        Module.ptFirstFrame = performance.now();
        if (Module.ptOnFirstFrame) Module.ptOnFirstFrame();
      });
    });
  }
  EM_ASM({ Module.ptFrames = (Module.ptFrames || 0) + 1; });
}

bool SavesLoaded() { return EM_ASM_INT({ return Module.ptSavesLoaded ? 1 : 0; }) != 0; }

bool RunForever(const std::function<bool()>& frame) {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  gFrame = new std::function<bool()>(frame);  // lives as long as the page
  emscripten_set_main_loop(RunFrame, 0, 1);
  return true;
}

}  // namespace engine::web

#else

namespace engine::web {
void Attach(bool) {}
void ScriptFinished(int) {}
void FramePresented(bool) {}
bool SavesLoaded() { return true; }
bool RunForever(const std::function<bool()>&) { return false; }
}  // namespace engine::web

#endif
