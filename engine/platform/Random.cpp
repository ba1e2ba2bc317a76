#include "engine/platform/Random.h"

namespace engine {

namespace {

__extension__ typedef unsigned __int128 U128;

Random::State Seeded(uint64_t seed) {
  Random::State st{};
  uint64_t x = seed;
  for (auto& w : st) {  // splitmix64, so that nearby seeds give unrelated states
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    w = z ^ (z >> 31);
  }
  return st;
}

Random::State& St() {
  static Random::State s = Seeded(0);
  return s;
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::InitState(uint64_t seed) { St() = Seeded(seed); }

uint64_t Random::NextU64() {
  auto& s = St();
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift with rejection: unbiased and the same on every platform.
  U128 m = static_cast<U128>(NextU64()) * span;
  uint64_t low = static_cast<uint64_t>(m);
  if (low < span) {
    const uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      m = static_cast<U128>(NextU64()) * span;
      low = static_cast<uint64_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 64));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable and every step is exact.
  return static_cast<float>(NextU64() >> 40) / 16777215.f;
}

float Random::Range(float min, float max) {
  const float lo = min < max ? min : max, hi = min < max ? max : min;
  const float v = lo + (hi - lo) * value();
  return v < lo ? lo : v > hi ? hi : v;  // the sum can round one step past the end
}

Random::State Random::state() { return St(); }
void Random::SetState(const State& state) { St() = state; }

}  // namespace engine
