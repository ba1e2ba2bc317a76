#pragma once
// The clock that the curve animators (CloudColor, CloudMoving, CloudScale) share.

namespace game::curve_clock {

/// Advances `timer` by one frame of `dt`; true when this frame ends a run that does not loop.
/// A loop carries the overshoot past `animTime` into the next cycle.
inline bool Step(float& timer, float animTime, bool loop, float dt) {
  if (timer < animTime) {
    timer += dt;
    return false;
  }
  if (loop) {
    timer -= animTime;
    return false;
  }
  timer = animTime;
  return true;
}

/// Normalised time, not clamped: the last frame of a cycle can read slightly past 1.
inline float Normalised(float timer, float animTime) { return animTime > 0.f ? timer / animTime : 1.f; }

}  // namespace game::curve_clock
