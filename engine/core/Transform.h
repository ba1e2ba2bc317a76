#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent.
#include <cstdint>
#include <string_view>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
 public:
  ~Transform() override = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    const bool same = p == localPosition_;
    localPosition_ = p;
    Wrote(!same);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    const Quaternion n = glm::normalize(q);
    const bool same = n == localRotation_;
    localRotation_ = n;
    Wrote(!same);
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    const bool same = s == localScale_;
    localScale_ = s;
    Wrote(!same);
  }
  Vector3 localEulerAngles() const { return quat::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    const Quaternion q = quat::Euler(e);
    const bool same = q == localRotation_;
    localRotation_ = q;
    Wrote(!same);
  }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return quat::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(quat::Euler(e)); }
  /// World scale, ignoring any shear from rotated non-uniform parents.
  Vector3 lossyScale() const;

  Vector3 up() const { return rotation() * vec3::up; }
  Vector3 right() const { return rotation() * vec3::right; }
  Vector3 forward() const { return rotation() * vec3::forward; }
  void SetForward(const Vector3& f) { SetRotation(quat::LookRotation(f, vec3::up)); }

  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);
  void Translate(const Vector3& delta, Space space = Space::Self);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  Transform* parent() const;
  /// Re-parents; with worldPositionStays the world pose is kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Direct child by name, or a path "a/b/c"; null when there is none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform* other) const;
  /// True for interface elements (RectTransform): only their changes can alter the interface.
  bool isInterface() const { return interface_; }
  /// Counts every re-parenting anywhere: what an element caches from its parents is stale after.
  static uint64_t parentingRevision() { return parentings_; }

 protected:
  // Only interface elements count as a change of the interface: the 3D world moves every frame.
  // A hidden element is not laid out; showing it again counts as a change of its own.
  bool interface_ = false;
  void Moved() {
    ++localRevision_;
    if (interface_ && (!gameObject() || gameObject()->activeInHierarchy())) ChangeStamp::Moved(this);
  }
  // Every write of the local values counts here, even of an equal value (0 over -0).
  void Wrote(bool changed) {
    if (changed)
      Moved();
    else
      ++localRevision_;
  }
  uint64_t localRevision() const { return localRevision_; }

 private:
  friend class ChangeStamp;
  uint64_t listedIn_ = 0;  // the ChangeStamp list generation this element was last listed in
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  uint64_t localRevision_ = 0;
  inline static uint64_t parentings_ = 0;
};

inline void ChangeStamp::Touched(Transform* t) {
  if (t->listedIn_ == listGeneration_) return;
  if (moved_.size() >= kMaxMoved) {
    overflow_ = true;
    return;
  }
  t->listedIn_ = listGeneration_;
  moved_.push_back(t);
}

inline bool ChangeStamp::Take(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);
  ++listGeneration_;
  const bool complete = !overflow_;
  overflow_ = false;
  return complete;
}

inline bool ChangeStamp::InLastTaken(const Transform* t) { return t->listedIn_ + 1 == listGeneration_; }

// Here, not in GameObject.h: the two headers include each other and this needs Transform whole.
inline bool GameObject::isInterface() const { return transform_ && transform_->isInterface(); }

}  // namespace engine
