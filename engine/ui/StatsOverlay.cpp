/*
 * Polls F3 to show or hide a panel and, while it is active, rewrites its text about four times a
 * second from the recent frame statistics.
 */
#include "engine/ui/StatsOverlay.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Time.h"

namespace engine::ui {

void StatsOverlay::Update() {
  if (Input::GetKeyDown(Key::F3) && _panel) {
    _panel->SetActive(!_panel->activeSelf());
    // Already past the 0.25 limit, so a panel just shown refreshes in this same Update.
    _sinceRefresh = 1.f;
  }
  if (!_panel || !_panel->activeSelf()) return;
  // A few times a second: text that changes every frame cannot be read.
  _sinceRefresh += Time::unscaledDeltaTime();
  if (_sinceRefresh >= 0.25f) Refresh();
}

void StatsOverlay::Refresh() {
  _sinceRefresh = 0.f;
  if (!_text) return;
  const FrameStats::Phase p = FrameStats::Recent();
  char line[160];
  // Without a median the rate prints as 0 instead of dividing by zero.
  std::snprintf(line, sizeof line, "%.0f fps  median %.1f ms  p99 %.1f ms  cpu %.1f ms", p.medianMs > 0 ? 1000.0 / p.medianMs : 0.0,
                p.medianMs, p.p99Ms, p.cpuMs);
  _text->SetText(std::string(line) + "\n" + FrameStats::CurrentPhase());
}

}  // namespace engine::ui
