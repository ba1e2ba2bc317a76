#pragma once
// Frame statistics of a run (--stats): each frame's real duration and main-thread CPU time, filed
// under the phase the game names (its scene and screen), reported at exit as frames, median and
// 99th-percentile frame time and mean CPU per frame. Measuring only: nothing in the game reads it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  struct Phase {
    std::string name;
    int64_t frames = 0;
    double medianMs = 0, p99Ms = 0, cpuMs = 0;
  };

  /// Names the phase the frame being recorded belongs to (e.g. "game: lobby + PanelTools").
  static void SetPhaseProvider(std::function<std::string()> provider);
  static void Enable(bool on);
  static bool enabled();
  /// Called by the frame loop once a frame was presented: files the time since the previous call.
  static void FrameDone();
  /// The phase the game names now.
  static std::string CurrentPhase();
  /// Files one frame under `phase` (FrameDone measures and calls this).
  static void Record(const std::string& phase, float frameMs, float cpuMs);
  /// Phases in the order they were first seen.
  static std::vector<Phase> Phases();
  /// The table printed at exit.
  static std::string Report();
  /// Median, 99th-percentile and CPU figures of the last second, for an on-screen overlay.
  static Phase Recent();
  static void Reset();
};

}  // namespace engine
