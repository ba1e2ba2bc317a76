/*
 * World poses are computed on demand by recursing through the parents, and nothing is cached, so a
 * world read costs a step per ancestor. World setters go the other way: they convert the value
 * into the parent's space, store it as a local value and call Moved(). The tree itself lives in
 * the GameObjects: sibling lists own their objects, and SiblingList picks the parent's children or
 * the scene's roots. SetSiblingIndex and SetParent move the owning pointer within or between those
 * lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Moved();
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  Transform* p = parent();
  // Since the world rotation is parent * local, the inverse of the parent's goes on the left.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
  Moved();
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion e = quat::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * e);
    Moved();
  } else
    SetRotation(e * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * quat::AngleAxis(degrees, axis));
    Moved();
  } else
    SetRotation(quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // A point at the object's own position gives no direction to look in, so the rotation is kept.
  if (glm::length(d) > 1e-9f) SetRotation(quat::LookRotation(d, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then move: with no rotation, scale 2 and position x = 5, local x = 1
  // becomes 7 in the parent's space.
  Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
  Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Transform* par = parent();
  Vector3 p = par ? par->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse order: x = 7 becomes 2, then 1.
  p = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity.
  auto safe = [](float v) { return v == 0.f ? 0.f : 1.f / v; };
  return {p.x * safe(localScale_.x), p.y * safe(localScale_.y), p.z * safe(localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = glm::translate(Matrix4x4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4x4(1.f), localScale_);
  Transform* par = parent();
  return par ? par->localToWorldMatrix() * m : m;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins and there is no backtracking: for "a/b" with two children
    // "a", only the first is searched for "b".
    for (auto& ch : cur->gameObject()->children())
      if (ch->name() == part) {
        next = ch->transform();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Still being at this means the path was empty, which counts as not found.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

static ChildList& SiblingList(GameObject* go) {
  return go->parent() ? const_cast<ChildList&>(go->parent()->children())
                      : SceneAccess::Roots(*go->scene());
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList(gameObject());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  ChangeStamp::Bump();
  auto& list = SiblingList(gameObject());
  int cur = GetSiblingIndex();
  auto node = std::move(list[static_cast<size_t>(cur)]);
  list.erase(list.begin() + cur);
  // The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
  // Clamping also lets SetAsLastSibling pass a huge index.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(node));
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  ChangeStamp::Bump();
  ++parentings_;
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read before the links change, because these go through the current parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  auto& from = SiblingList(go);
  std::unique_ptr<GameObject> node;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == go) {
      node = std::move(*it);
      from.erase(it);
      break;
    }
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  Scene* target = np ? np->scene() : go->scene();
  go->parent_ = np;
  if (np)
    np->children_.push_back(std::move(node));
  else
    SceneAccess::Roots(*target).push_back(std::move(node));
  if (target != go->scene()) go->ForEachInSubtree([&](GameObject* g) { g->scene_ = target; });

  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.f);
    // Local scale is world scale over the parent's, 6 / 2 = 3; under a zero axis the world value
    // is stored as is.
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    Moved();
  }
  Engine::OnHierarchyChanged(go);
}

}  // namespace engine
