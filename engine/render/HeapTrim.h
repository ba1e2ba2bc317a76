#pragma once
// HeapTrim: hands the heap's free pages back to the system at the calm moments of a windowed run,
// the frame after a scene was swapped and the frame after a screen's icons left the GL. The driver
// (llvmpipe) compiles and frees large blocks as it goes; freed pages inside the heap stay resident
// until then, and a later burst then stacks on top of them.
#include <cstdint>

namespace engine {

class HeapTrim {
 public:
  /// Adds the end-of-frame check (again after an engine reset; a second call replaces the first).
  static void Install();
  /// Gives the free pages back now; the milliseconds it took.
  static double TrimNow();
  /// Trims done since the start, and the longest one in milliseconds.
  static int64_t count();
  static double longestMs();
};

}  // namespace engine
