#pragma once
// WebPage: the browser build's ties to its page. The browser owns the loop (one frame per
// animation frame), the data folder is written through to IndexedDB after each stored change, a
// hidden page goes to the background, and the page can read the snapshot and a script's result.
// Outside the browser build these do nothing.
#include <functional>

namespace engine::web {

/// Before the game starts: the write-through of the data folder and, for a played (not scripted)
/// run, the page's hidden/visible events as going to and coming back from the background.
void Attach(bool scripted);
/// A script run is over: its exit code and last snapshot go to the page (Module.ptScriptResult,
/// Module.ptScriptSnapshot).
void ScriptFinished(int code);
/// Called once a frame, after it is shown: counts frames for the page and notes the first one shown
/// (Module.ptFirstPresent: the window's plain frame) and the first one the scene drew
/// (Module.ptFirstFrame), both in the page's performance.now() milliseconds.
void FramePresented(bool sceneDrawn);
/// The data folder's contents have come from IndexedDB (or could not, with a log line): the game
/// may read its saves. A played page starts before they arrive, to show its window sooner.
bool SavesLoaded();
/// Hands `frame` to the browser, called once per animation frame until it returns false; never
/// returns (the page keeps the game). Outside the browser: false at once.
bool RunForever(const std::function<bool()>& frame);

}  // namespace engine::web
