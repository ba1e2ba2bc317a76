#pragma once
// Conversions between the runtime's maths and Bullet's (internal to the physics area).
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// User indices tell what a Bullet object stands for.
inline constexpr int kStaticCollider = 1;
inline constexpr int kBody = 2;

}  // namespace engine::physics_detail

namespace engine::physics_detail {
/// False once the process-wide world has been torn down at exit.
bool WorldAlive();
}  // namespace engine::physics_detail
