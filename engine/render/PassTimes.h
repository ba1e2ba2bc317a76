#pragma once
// PassTimes: with PT_PASS_TIMES=1 in the environment, the renderer waits for the GL to finish after
// each pass of a frame and adds up the wall time per pass; every 120 frames it prints the mean
// milliseconds per pass on stderr. The waits stop the driver from overlapping passes, so the sum is
// larger than a free-running frame; the shares tell where a frame goes. Off, it costs one test.
namespace engine {

class PassTimes {
 public:
  static bool enabled();
  /// The time since the last mark, finished on the GL, goes to pass `name` (a string literal).
  static void Mark(const char* name);
  /// Ends a frame: counts it, and prints and restarts the sums every 120 frames.
  static void EndFrame();
};

}  // namespace engine
