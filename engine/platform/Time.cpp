/*
 * Advances a scaled and an unscaled clock by one frame's step; a negative step counts as zero.
 */
#include "engine/platform/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  if (unscaledDt < 0.f) unscaledDt = 0.f;
  unscaledDelta_ = unscaledDt;
  delta_ = unscaledDt * scale_;
  time_ += delta_;
  unscaledTime_ += unscaledDt;
  ++frame_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0.f;
  time_ = unscaledTime_ = 0.0;
  frame_ = 0;
  scale_ = 1.f;
}

}  // namespace engine
