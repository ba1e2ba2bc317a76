#pragma once
// ChangeStamp: a count bumped by every change that can move, show or hide part of the interface:
// rect elements moved, objects activated or deactivated, components enabled, disabled, added or
// freed, the hierarchy rearranged, scenes swapped. A cache of one frame's layout keeps the value it
// was built at and is still good while the value is the same.
#include <cstdint>

namespace engine {

class ChangeStamp {
 public:
  static uint64_t value() { return value_; }
  static void Bump() { ++value_; }

 private:
  inline static uint64_t value_ = 0;
};

}  // namespace engine
