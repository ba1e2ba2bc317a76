#pragma once
// Vector, quaternion and colour types of the runtime. The world is left-handed, Y-up, Z-forward;
// the standard quaternion formulas give exactly that convention when read in these coordinates.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <string_view>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
}  // namespace vec3

/// Quaternion helpers in degrees, euler order Z then X then Y.
namespace quat {
inline const Quaternion identity{1.f, 0.f, 0.f, 0.f};
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
/// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
/// Rotation whose forward is `forward` and whose up leans to `up`; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& q);
}  // namespace quat

/// Scalar helpers with the usual game-engine meanings.
namespace mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.f);
}
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
/// Signed shortest difference of two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
}  // namespace mathf

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

/// RGBA colour, components 0..1.
struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
  /// From "#RRGGBB" or "#RRGGBBAA" (the hash optional); false when the text is not a colour.
  static bool FromHex(const std::string_view& text, Color& out);
  std::string ToHex(bool withAlpha = false) const;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  bool operator==(const Color&) const = default;
};

}  // namespace engine
