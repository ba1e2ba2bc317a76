#pragma once
// AnimationCurve: keyframes with in and out tangents, cubic Hermite between them. Outside the
// keys the curve holds its end values, or repeats, as its wrap modes say.
#include <vector>

namespace game {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key; infinite makes the segment a step
  float outTangent = 0.f;  // slope leaving the key; infinite makes the segment a step
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(const std::vector<Keyframe>& keys);

  /// Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Flat tangents at both ends: starts and ends smoothly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  /// 0 at t = 0 and t = 1, `peak` halfway, smooth at the ends: the usual pulse of a cloud.
  static AnimationCurve Pulse(float peak = 1.f);

  float Evaluate(float time) const;

  /// Inserts in time order; a key at the time of an existing one replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  /// Gives key `index` the slopes of a smooth curve through its neighbours (zero at the ends).
  void SmoothTangents(int index);

  CurveWrap preWrapMode = CurveWrap::Clamp;
  CurveWrap postWrapMode = CurveWrap::Clamp;

 private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace game
