#pragma once
// Transform tweens: moves, a local jump, rotations, scale and shakes. Each is bound to its
// transform: killed with it, or by tween::Kill(transform) / tween::Kill(its GameObject).
// They start from the transform's value when their delay has passed.
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

inline Tween DOMove(Transform* t, const Vector3& end, float duration, bool snapping = false) {
  return To(
      t, [](Transform* x) { return x->position(); }, [](Transform* x, const Vector3& v) { x->SetPosition(v); },
      end, duration, snapping);
}

inline Tween DOLocalMove(Transform* t, const Vector3& end, float duration, bool snapping = false) {
  return To(
      t, [](Transform* x) { return x->localPosition(); },
      [](Transform* x, const Vector3& v) { x->SetLocalPosition(v); }, end, duration, snapping);
}

/// World rotation, along the shortest arc (e.g. to quat::LookRotation(direction)).
inline Tween DORotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return To(
      t, [](Transform* x) { return x->rotation(); }, [](Transform* x, const Quaternion& q) { x->SetRotation(q); },
      end, duration);
}

inline Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
  return To(
      t, [](Transform* x) { return x->localRotation(); },
      [](Transform* x, const Quaternion& q) { x->SetLocalRotation(q); }, end, duration);
}

/// To euler angles in degrees (Z, X, Y order), along the shortest arc.
inline Tween DORotate(Transform* t, const Vector3& endEuler, float duration) {
  return DORotateQuaternion(t, quat::Euler(endEuler), duration);
}

inline Tween DOLocalRotate(Transform* t, const Vector3& endEuler, float duration) {
  return DOLocalRotateQuaternion(t, quat::Euler(endEuler), duration);
}

inline Tween DOScale(Transform* t, const Vector3& end, float duration) {
  return To(
      t, [](Transform* x) { return x->localScale(); }, [](Transform* x, const Vector3& v) { x->SetLocalScale(v); },
      end, duration);
}

inline Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end}, duration); }

/// Local move to `end` in `numJumps` hops whose tops are `jumpPower` above the straight line
/// from start to end. The ease (default OutQuad) shapes the whole path.
Tween DOLocalJump(Transform* t, const Vector3& end, float jumpPower, int numJumps, float duration,
                  bool snapping = false);

/// Shakes around the start value and ends exactly on it. `strength` per axis (an axis at 0 does
/// not move); `vibrato`: direction changes per second; `randomness` (0 to 180 degrees): how far
/// each new direction may turn from the reverse of the last; `fadeOut`: the swing shrinks to 0.
/// Deterministic: each shake draws its pattern's seed from engine::Random when made. Linear.
Tween DOShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.f, bool snapping = false, bool fadeOut = true);
inline Tween DOShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                             float randomness = 90.f, bool snapping = false, bool fadeOut = true) {
  return DOShakePosition(t, duration, Vector3{strength}, vibrato, randomness, snapping, fadeOut);
}
/// Local rotation; strength in degrees.
Tween DOShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
inline Tween DOShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true) {
  return DOShakeRotation(t, duration, Vector3{strength}, vibrato, randomness, fadeOut);
}
/// Local scale.
Tween DOShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);
inline Tween DOShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true) {
  return DOShakeScale(t, duration, Vector3{strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine::tween
