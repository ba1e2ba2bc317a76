#pragma once
// ChangeStamp: a count bumped by every change that can move, show or hide part of the interface:
// shown rect elements moved, interface objects activated or deactivated, their components enabled,
// disabled, added or freed, canvases made or freed anywhere, the hierarchy rearranged, scenes
// swapped. Plain (3D) objects do not count: the layout stops at them. A cache of one frame's layout keeps the value it
// was built at and is still good while the value is the same.
//
// Moves of shown elements (and their rectangles resized) are the common case, every frame of an
// animated interface; they also go into a list of moved elements, and the structural count is
// left alone. A cache that saw the structural count unchanged can re-walk only the subtrees of the
// listed elements: nothing else changed. Entries are never read once the structural count moved
// (an element is freed only with a structural bump), and the list stops growing past a bound.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class ChangeStamp {
 public:
  static uint64_t value() { return value_; }
  static void Bump() {
    ++value_;
    ++structural_;
  }

  /// Structural changes only: moves and resizes of shown elements leave it.
  static uint64_t structural() { return structural_; }
  /// A shown element moved: the stamp moves and the element is listed.
  static void Moved(Transform* t) {
    ++value_;
    Touched(t);
  }
  /// Lists an element whose rectangle or place changed without moving the stamp.
  static void Touched(Transform* t);
  /// The elements listed since the last Take, at most once each; false when the list overflowed
  /// (then only a whole walk is sound).
  static bool Take(std::vector<Transform*>& out);
  /// True for an element of the list the last Take handed out.
  static bool InLastTaken(const Transform* t);

 private:
  static constexpr size_t kMaxMoved = 4096;
  inline static uint64_t value_ = 0;
  inline static uint64_t structural_ = 0;
  inline static uint64_t listGeneration_ = 1;
  inline static bool overflow_ = false;
  inline static std::vector<Transform*> moved_;
  friend class Transform;
};

}  // namespace engine
