#pragma once
// ChangeStamp: a count bumped by every change that can move, show or hide part of the interface:
// shown rect elements moved, interface objects activated or deactivated, their components enabled,
// disabled, added or freed, canvases made or freed anywhere, the hierarchy rearranged, scenes
// swapped. Plain (3D) objects do not count: the layout stops at them. A cache of one frame's layout keeps the value it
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
