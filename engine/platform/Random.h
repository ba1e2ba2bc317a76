#pragma once
// Random: the one seeded generator for everything random in the game (xoshiro256**, seeded through
// splitmix64), so a run with the same seed replays exactly on every platform.
#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  using State = std::array<uint64_t, 4>;

  static void InitState(uint64_t seed);
  /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends included (either order).
  static float Range(float min, float max);
  /// Uniform in [0, 1], both ends included.
  static float value();
  /// Next raw 64 bits.
  static uint64_t NextU64();

  static State state();
  static void SetState(const State& state);
};

}  // namespace engine
