/*
 * Keeps keys sorted by time and evaluates a smooth curve through them. Keys enter only through
 * AddKey, which gives the order and distinct times that WrapTime and Evaluate rely on. Evaluate
 * first brings an outside time into the key range, then finds the two keys around it and blends
 * their values and tangents.
 */
#include "game/play/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents equal to the slope reduce the cubic to a straight line: (0, 0) to (2, 6) uses 3 at
  // both inner ends. With equal times the slope is 0, and the second key replaces the first.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Pulse(float peak) {
  return AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, peak, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // Finds the first key not earlier than the new one, which is either the key to replace or the
  // place to insert. Adding 0.5 between keys at 0 and 1 returns index 1.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  int i = AddKey(Keyframe{time, value, 0.f, 0.f});
  // A new key changes what its neighbours lie between, so their slopes are recomputed too,
  // overwriting any tangents set on them explicitly.
  SmoothTangents(i);
  if (i > 0) SmoothTangents(i - 1);
  if (i + 1 < length()) SmoothTangents(i + 1);
  return i;
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[static_cast<size_t>(index)];
  if (index == 0 || index + 1 == length()) {
    k.inTangent = k.outTangent = 0.f;
    return;
  }
  const Keyframe& a = keys_[static_cast<size_t>(index - 1)];
  const Keyframe& b = keys_[static_cast<size_t>(index + 1)];
  // The slope comes from the neighbours alone: (0, 0) and (2, 4) give 2, whatever value the key
  // itself has.
  const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.f;
  k.inTangent = k.outTangent = slope;
}

float AnimationCurve::WrapTime(float time) const {
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  const float span = end - start;
  // A zero span would make the fmod calls below return NaN.
  if (span <= 0.f) return start;
  CurveWrap mode = time < start ? preWrapMode : (time > end ? postWrapMode : CurveWrap::Clamp);
  switch (mode) {
    case CurveWrap::Clamp:
      return std::clamp(time, start, end);
    case CurveWrap::Loop: {
      float u = std::fmod(time - start, span);
      // fmod keeps the sign of its first argument. With keys from 0 to 2, time -0.5 leaves -0.5,
      // which becomes 1.5.
      if (u < 0.f) u += span;
      return start + u;
    }
    case CurveWrap::PingPong: {
      float u = std::fmod(time - start, 2.f * span);
      if (u < 0.f) u += 2.f * span;
      // The period is twice the span, and its second half runs backwards: with keys from 0 to 2,
      // time 3 maps to 1.
      return start + (u <= span ? u : 2.f * span - u);
    }
  }
  return std::clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
  const size_t n = keys_.size();
  if (n == 0) return 0.f;
  const Keyframe* k = keys_.data();
  if (n == 1) return k[0].value;
  // NaN fails every comparison, so the search below would run past all keys and return the last
  // value.
  if (std::isnan(time)) return k[0].value;
  // Inside the keys (every frame of the scenery's curves) the time is its own clamp; outside, wrap.
  const float start = k[0].time, end = k[n - 1].time;
  const float t = end - start > 0.f && !(time < start) && !(time > end) ? time : WrapTime(time);
  // The first key after t, as a binary search finds it (the keys are few and sorted).
  size_t next = 0;
  while (next < n && !(t < k[next].time)) ++next;
  if (next == 0) return k[0].value;
  if (next == n) return k[n - 1].value;
  const Keyframe& a = k[next - 1];
  const Keyframe& b = k[next];
  const float dt = b.time - a.time;
  // A step holds the left value until the next key is reached. Blending would multiply infinity by
  // a zero weight at the left key and give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. Halfway, the
  // values weigh 0.5 each and the scaled tangents 0.125 and -0.125.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace game
