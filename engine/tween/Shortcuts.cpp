/*
 * Implements the jump and shake tweens, which need more state than a start and an end value. Each
 * factory fills a Spec with a start and an apply function, lets the TweenManager make the tween,
 * and constructs the payload in the storage it gets back, which both functions then read. The
 * start function captures the transform's current value; the apply function turns eased progress e
 * into an offset from the path or start value and writes the result. Shakes also carry their
 * generator state and current waypoint pair from one apply to the next.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"

namespace engine::tween {

using detail::Cold;
using detail::Hot;

namespace {

// The pass hands the apply functions their live target; start-up runs after the same check.
Transform* AsTransform(Object* o) { return static_cast<Transform*>(o); }

struct JumpPayload {
  // Zero until StartJump reads the transform.
  Vector3 from;
  Vector3 to;
  float height;
  int32_t jumps;
};

void ApplyJump(TweenManager& m, Hot& h, Object* target, float e) {
  auto& p = m.PayloadOf<JumpPayload>(h);
  Vector3 v = detail::Lerp(p.from, p.to, e, false);
  // Outside this range there is no hop, so an ease that overshoots past 1 does not begin an extra
  // one. With 2 jumps of height 1, e = 0.25 gives phase 0.5 and adds 1, the top of the first hop;
  // e = 0.5 gives phase 0, a landing.
  if (e > 0.f && e < 1.f) {
    float phase = e * static_cast<float>(p.jumps);
    phase -= std::floor(phase);
    v.y += p.height * 4.f * phase * (1.f - phase);  // a parabola per hop, 0 at both feet
  }
  // Rounds after the hop is added, so the height snaps as well.
  if (h.flags & detail::kSnapping) v = {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
  AsTransform(target)->SetLocalPosition(v);
}

void StartJump(TweenManager& m, Hot& h, Cold& c) {
  m.PayloadOf<JumpPayload>(h).from = AsTransform(c.target)->localPosition();
}

enum class ShakeKind : uint8_t { Position, Rotation, Scale };

// The shake visits `count` - 1 waypoints between two zero offsets at its ends. Waypoint k is
// generated from k - 1, so only the current pair is kept; a step backwards (yoyo, restart)
// replays the pattern from the seed.
struct ShakePayload {
  Quaternion startRotation;
  Vector3 start;
  Vector3 strength;
  Vector3 mask;  // 1 for the axes that shake
  Vector3 dir;   // unit direction of waypoint k + 1
  Vector3 a, b;  // offsets of waypoints k and k + 1
  // Stays fixed for the tween's life while rng advances; ShakeReset copies it back to replay the
  // same pattern.
  uint64_t seed;
  uint64_t rng;
  int32_t k;
  // Number of segments between waypoints; 0 means the shake holds the start value.
  int32_t count;
  float randomness;
  ShakeKind kind;
  bool fadeOut;
  bool snapping;
};

// SplitMix64: the state alone decides every later draw, which is what makes replay from the seed
// possible.
uint64_t Next(uint64_t& s) {
  uint64_t z = (s += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Uses the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and rounding never yields 1.
float Unit(uint64_t& s) { return static_cast<float>(Next(s) >> 40) * (1.f / 16777216.f); }  // [0, 1)

// Draws a point in a cube, flattens it onto the shaking axes and normalizes it. Points too near
// the centre have no reliable direction and are drawn again, at most 8 times. The braces fix the
// order of the draws as x, y, z.
Vector3 RandomDirection(uint64_t& s, const Vector3& mask) {
  for (int tries = 0; tries < 8; ++tries) {
    Vector3 v{Unit(s) * 2.f - 1.f, Unit(s) * 2.f - 1.f, Unit(s) * 2.f - 1.f};
    v *= mask;
    float len = glm::length(v);
    if (len > 1e-3f) return v / len;
  }
  return glm::normalize(mask);  // mask is never all zero here
}

// The reverse of `last`, turned by up to `randomness` degrees within the shaking axes.
Vector3 Turn(uint64_t& s, const Vector3& last, const Vector3& mask, float randomness) {
  Vector3 base = -last;
  float angle = Unit(s) * randomness * mathf::Deg2Rad;
  Vector3 r = RandomDirection(s, mask);
  // Removes the part of r along base, so that the cosine and sine below turn by exactly angle.
  // With randomness 90 and a draw of 0.5 the result lies 45 degrees off the reverse.
  Vector3 perp = r - base * glm::dot(r, base);
  float len = glm::length(perp);
  if (len < 1e-3f) return base;  // one shaking axis: pure back and forth
  return glm::normalize(base * std::cos(angle) + (perp / len) * std::sin(angle));
}

// Linear fade over the inner waypoints: with count 5, waypoints 1 to 4 get 1, 0.75, 0.5 and 0.25,
// and the end is zero anyway. With count 2 there is just one inner waypoint, at full strength.
float Amplitude(const ShakePayload& p, int waypoint) {
  if (!p.fadeOut || p.count <= 2) return 1.f;
  return static_cast<float>(p.count - waypoint) / static_cast<float>(p.count - 1);
}

void ShakeReset(ShakePayload& p) {
  p.rng = p.seed;
  p.k = 0;
  p.a = vec3::zero;
  p.dir = RandomDirection(p.rng, p.mask);
  p.b = p.count > 1 ? p.dir * p.strength * Amplitude(p, 1) : vec3::zero;
}

void ShakeAdvance(ShakePayload& p) {
  ++p.k;
  p.a = p.b;
  const int next = p.k + 1;
  // The last segment leads back to zero: with count 5 this happens when k becomes 4.
  if (next >= p.count) {
    p.b = vec3::zero;
    return;
  }
  p.dir = Turn(p.rng, p.dir, p.mask, p.randomness);
  p.b = p.dir * p.strength * Amplitude(p, next);
}

void ApplyShake(TweenManager& m, Hot& h, Object* target, float e) {
  auto& p = m.PayloadOf<ShakePayload>(h);
  Vector3 offset = vec3::zero;
  if (e > 0.f && e < 1.f && p.count > 0) {
    const float s = e * static_cast<float>(p.count);
    // Segments can only be generated forwards, so going back resets to segment 0 and the loop
    // below replays up to s. With count 5, e = 0.5 gives s = 2.5: k ends at 2 and u = 0.5, midway
    // between waypoints 2 and 3.
    if (s < static_cast<float>(p.k)) ShakeReset(p);
    while (p.k < p.count - 1 && s >= static_cast<float>(p.k + 1)) ShakeAdvance(p);
    const float u = std::clamp(s - static_cast<float>(p.k), 0.f, 1.f);
    offset = p.a + (p.b - p.a) * u;
  }
  Transform* t = AsTransform(target);
  switch (p.kind) {
    case ShakeKind::Position: {
      Vector3 v = p.start + offset;
      if (p.snapping) v = {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
      t->SetLocalPosition(v);
      break;
    }
    case ShakeKind::Rotation:
      // A zero offset writes the captured rotation itself, so the end is exact and free of
      // multiplication error.
      t->SetLocalRotation(offset == vec3::zero ? p.startRotation : p.startRotation * quat::Euler(offset));
      break;
    case ShakeKind::Scale:
      t->SetLocalScale(p.start + offset);
      break;
  }
}

void StartShake(TweenManager& m, Hot& h, Cold& c) {
  auto& p = m.PayloadOf<ShakePayload>(h);
  Transform* t = AsTransform(c.target);
  p.startRotation = t->localRotation();
  p.start = p.kind == ShakeKind::Position ? t->localPosition() : t->localScale();
  ShakeReset(p);
}

Tween Shake(Transform* t, ShakeKind kind, float duration, const Vector3& strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
  if (!t) return {};
  TweenManager& m = TweenManager::I();
  TweenManager::Spec spec;
  spec.duration = duration;
  spec.target = t;
  spec.apply = &ApplyShake;
  spec.start = &StartShake;
  // Keeps the direction changes evenly spaced in time.
  spec.ease = Ease::Linear;
  auto made = m.Make<ShakePayload>(spec);
  auto* p = ::new (made.storage) ShakePayload{};
  p->strength = strength;
  p->mask = {strength.x != 0.f ? 1.f : 0.f, strength.y != 0.f ? 1.f : 0.f, strength.z != 0.f ? 1.f : 0.f};
  // Written as a negation so that a NaN duration also counts as still.
  const bool still = p->mask == vec3::zero || !(duration > 0.f);
  // Vibrato 10 over 0.5 s gives 5 segments; over 0.1 s it gives 1, raised to 2 because a swing
  // needs a waypoint between its two zero ends.
  p->count = still ? 0 : std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
  p->randomness = std::clamp(randomness, 0.f, 180.f);
  p->kind = kind;
  p->fadeOut = fadeOut;
  p->snapping = snapping;
  // Drawn at creation from the game's one generator, so a seeded run replays its shakes.
  p->seed = Random::NextU64();
  p->rng = p->seed;
  return made.handle;
}

}  // namespace

// A null transform gives an empty handle. Fewer than one jump is raised to one.
Tween DOLocalJump(Transform* t, const Vector3& end, float jumpPower, int numJumps, float duration, bool snapping) {
  if (!t) return {};
  TweenManager& m = TweenManager::I();
  TweenManager::Spec spec;
  spec.duration = duration;
  spec.target = t;
  spec.apply = &ApplyJump;
  spec.start = &StartJump;
  spec.from = &detail::FromOf<JumpPayload>;
  spec.valueType = detail::ValueType::Vector3;
  spec.flags = snapping ? detail::kSnapping : 0;
  auto made = m.Make<JumpPayload>(spec);
  ::new (made.storage) JumpPayload{vec3::zero, end, jumpPower, std::max(numJumps, 1)};
  return made.handle;
}

Tween DOShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return Shake(t, ShakeKind::Position, duration, strength, vibrato, randomness, snapping, fadeOut);
}

// Passes false for snapping: only position shakes can round to whole numbers.
Tween DOShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
  return Shake(t, ShakeKind::Rotation, duration, strength, vibrato, randomness, false, fadeOut);
}

Tween DOShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                   bool fadeOut) {
  return Shake(t, ShakeKind::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}

}  // namespace engine::tween
