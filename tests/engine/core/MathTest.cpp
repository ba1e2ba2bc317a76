/*
 * Pins down the conventions of the engine's rotation and colour helpers: the sense of a positive
 * turn, the order of Euler angles, and how hex colours are read and written. Rotations are
 * compared by the angle between them or by a vector they turn, not by components, because a
 * quaternion and its negation are the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) { return glm::length(a - b) < eps; }

TEST(Math, LeftHandedTurns) {
  // A positive turn about Y takes forward (+Z) to right (+X); about X takes up toward forward.
  EXPECT_TRUE(Near(quat::Euler(0, 90, 0) * vec3::forward, vec3::right));
  EXPECT_TRUE(Near(quat::Euler(90, 0, 0) * vec3::forward, vec3::down));
  EXPECT_TRUE(Near(quat::Euler(0, 0, 90) * vec3::right, vec3::up));
}

TEST(Math, EulerOrderIsZThenXThenY) {
  Quaternion q = quat::Euler(30, 40, 50);
  // A quaternion product acts on a vector from right to left: 50 about Z first, then 30 about X,
  // then 40 about Y.
  Quaternion manual = quat::AngleAxis(40, vec3::up) * quat::AngleAxis(30, vec3::right) *
                      quat::AngleAxis(50, vec3::forward);
  EXPECT_LT(quat::Angle(q, manual), 1e-3f);
}

TEST(Math, EulerRoundTrips) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 300, 10}, {80, 170, 350}, {300, 0, 0}, {0, 359, 1}};
  for (Vector3 e : cases) {
    Vector3 back = quat::ToEuler(quat::Euler(e));
    EXPECT_LT(quat::Angle(quat::Euler(back), quat::Euler(e)), 1e-2f) << e.x << "," << e.y << "," << e.z;
    // The same triple must come back, not just the same rotation: an X of 300 returns as 300, not
    // as -60.
    EXPECT_TRUE(Near(back, e, 1e-2f)) << e.x << "," << e.y << "," << e.z;
  }
  // Gimbal lock still gives an equivalent rotation.
  Vector3 g = quat::ToEuler(quat::Euler(90, 30, 20));
  EXPECT_LT(quat::Angle(quat::Euler(g), quat::Euler(90, 30, 20)), 1e-1f);
}

TEST(Math, LookRotation) {
  Quaternion q = quat::LookRotation({1, 0, 0});
  EXPECT_TRUE(Near(q * vec3::forward, vec3::right));
  EXPECT_TRUE(Near(q * vec3::up, vec3::up));
  EXPECT_TRUE(Near(quat::LookRotation({0, 1, 0}) * vec3::forward, vec3::up));
  EXPECT_LT(quat::Angle(quat::LookRotation({0, 0, 0}), quat::identity), 1e-4f);
}

TEST(Math, HexColours) {
  Color c;
  ASSERT_TRUE(Color::FromHex("#FF800080", c));
  EXPECT_NEAR(c.g, 128 / 255.f, 1e-6f);
  EXPECT_NEAR(c.a, 128 / 255.f, 1e-6f);
  EXPECT_EQ(c.ToHex(true), "#FF800080");
  // Five digits are a bad length; G is no hex digit.
  EXPECT_FALSE(Color::FromHex("#12345", c));
  EXPECT_FALSE(Color::FromHex("#GG0000", c));
}

}  // namespace
