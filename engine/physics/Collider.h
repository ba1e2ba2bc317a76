#pragma once
// Collider: the shape of an object for physics. Alone it is a static obstacle; with an enabled
// Rigidbody on the same object it is that body's shape instead.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A new Bullet shape for the object at world scale `scale`; null when there is nothing to build.
  /// `forDynamic` asks for a shape a moving body can use (convex).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forDynamic) const = 0;

  /// True while it stands in the world as a static obstacle.
  bool isStatic() const { return static_ != nullptr; }
  /// The body it serves as a shape, if any.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the world and by Rigidbody.
  void SyncStatic();
  btCollisionObject* staticObject() const { return static_.get(); }
  /// Rebuilds its standing in the world (after a body came or went, or the shape changed).
  void Refresh();

 protected:
  void MakeStatic();
  void DropStatic();

 private:
  std::unique_ptr<btCollisionObject> static_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
