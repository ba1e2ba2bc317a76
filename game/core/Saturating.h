#pragma once
// Counter steps that stop at the ends of int: counters come from saves, and a save may already hold
// the largest value.
#include <limits>

namespace game {

/// +1, held at the largest int.
inline void SaturatingIncrement(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

/// v + 1, held at the largest int.
inline int SaturatingNext(int v) { return v < std::numeric_limits<int>::max() ? v + 1 : v; }

}  // namespace game
