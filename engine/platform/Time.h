#pragma once
// Frame time. Nothing below the game loop reads a real clock: the backend steps this.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of the current frame.
  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  /// Scaled game time since start, in seconds.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static int64_t frameCount() { return frame_; }
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s < 0.f ? 0.f : s; }
  static constexpr float fixedDeltaTime() { return 0.02f; }

  /// Called by the frame loop: starts a frame of `unscaledDt` real seconds.
  static void BeginFrame(float unscaledDt);
  static void Reset();

 private:
  static inline float delta_ = 0.f;
  static inline float unscaledDelta_ = 0.f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline int64_t frame_ = 0;
  static inline float scale_ = 1.f;
};

}  // namespace engine
