#pragma once
// Integer steps that stop at the ends of their type instead of wrapping: counters and amounts come
// from saves and content, and a save may already hold the largest value.
#include <cstdint>
#include <limits>

namespace game {

/// +1, held at the largest int.
inline void SaturatingIncrement(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

/// v + 1, held at the largest int.
inline int SaturatingNext(int v) { return v < std::numeric_limits<int>::max() ? v + 1 : v; }

/// a + b, held at the ends of int64_t.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

/// a - b, held at the ends of int64_t.
inline int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

/// a + b, held at the ends of int.
inline int SaturatingAdd(int a, int b) {
  int r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return r;
}

}  // namespace game
