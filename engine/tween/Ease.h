#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress.
#include <cmath>
#include <cstdint>

namespace engine::tween {

/// The curves the game uses; OutQuad is what a tween gets unless it asks for another.
enum class Ease : uint8_t { Linear, OutQuad, OutBack, OutExpo };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a finished
/// tween lands on its end value; OutBack overshoots past 1 on the way.
inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.f;
      const float u = t - 1.f;
      return 1.f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutExpo:
      return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
  }
  return t;
}

}  // namespace engine::tween
