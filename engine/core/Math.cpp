/*
 * Implements the degree-based rotation helpers, the wrapping and stepping of scalars and vectors,
 * and the hex text form of colours. The functions keep no state. Euler and ToEuler are a pair:
 * ToEuler's matrix terms hold only for the product order Y * X * Z that Euler builds, so one can't
 * change without the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

namespace quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  // A near-zero axis has no direction, and dividing by its length would fill the quaternion with
  // NaN or infinity.
  if (len < 1e-12f) return identity;
  return glm::angleAxis(degrees * mathf::Deg2Rad, axis / len);
}

Quaternion Euler(const Vector3& d) {
  // Z first, then X, then Y (each about the fixed world axes).
  return AngleAxis(d.y, vec3::up) * AngleAxis(d.x, vec3::right) * AngleAxis(d.z, vec3::forward);
}

static float Wrap360(float deg) {
  // fmod keeps the sign of its input: -450 gives -90, and adding 360 gives 270.
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  // Snap tiny negatives that round to 360 and noise near zero.
  if (std::fabs(r - 360.f) < 1e-4f || std::fabs(r) < 1e-4f) r = 0.f;
  return r;
}

Vector3 ToEuler(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm stores columns first; this lets the formulas below be read as row, column.
  auto R = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin returns NaN.
  float sx = std::clamp(-R(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Within about a quarter degree of straight up or down, cos(x) nearly vanishes and both atan2
  // calls would work on noise.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {  // gimbal lock: put the whole turn on Y
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.f;
  }
  return {Wrap360(x * mathf::Rad2Deg), Wrap360(y * mathf::Rad2Deg), Wrap360(z * mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-9f) return identity;
  Vector3 f = glm::normalize(forward);
  // The operand order matters: up (0,1,0) cross forward (0,0,1) gives right (1,0,0).
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right.
    r = glm::cross(std::fabs(f.y) < 0.9f ? vec3::up : vec3::forward, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the dot is the cosine of half the
  // angle, hence the doubling below. Differences under about 0.16 degrees come out as 0.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, mathf::Clamp01(t));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace quat

namespace mathf {
// floor, unlike truncation, wraps negatives upward: Repeat(-1, 3) is -1 + 3 = 2.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
float PingPong(float t, float length) {
  // One period is there and back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}
}  // namespace mathf

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero test also covers a negative maxDistance, which would otherwise reach a division by
  // zero.
  if (len <= maxDistance || len == 0.f) return target;
  return current + d / len * maxDistance;
}

bool Color::FromHex(const std::string_view& textIn, Color& out) {
  std::string_view text = textIn;
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha stays 255 for six digits. out is written only after every digit has parsed, so a failure
  // leaves it untouched.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[i * 2 + k];
      int h = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (h < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(h);
    }
    v[i] = byte;
  }
  out = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
  return true;
}

std::string Color::ToHex(bool withAlpha) const {
  // Rounding to nearest returns the byte FromHex read. The lambda's name hides the member b, hence
  // this->b below.
  auto b = [](float f) { return static_cast<unsigned>(std::lround(mathf::Clamp01(f) * 255.f)); };
  char buf[16];
  if (withAlpha)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(r), b(g), b(this->b), b(a));
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(r), b(g), b(this->b));
  return buf;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
