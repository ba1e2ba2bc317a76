#pragma once
// GameObject: a named node of a scene's tree that owns its Transform, components and children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Prefab;
class GameObject;

// A reload frees and builds every object's lists by the thousand, of the same few lengths: they
// come from the object pool, as the objects themselves do.
using ChildList = std::vector<std::unique_ptr<GameObject>, PoolAllocator<std::unique_ptr<GameObject>>>;
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class GameObject final : public Object {
 public:
  /// A new object under `parent` (or at the root of the scene being built, else the active
  /// scene). TTransform is Transform or a subclass (RectTransform for interface elements).
  template <class TTransform = Transform>
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  ~GameObject() override;

  /// The first active object with that name in the loaded scenes, depth first; null if none.
  static GameObject* Find(std::string_view name);

  const std::string& name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const ChildList& children() const { return children_; }

  /// An interface element (its transform is a RectTransform).
  bool isInterface() const;
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponentImpl(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const ComponentList& components() const { return components_; }

  /// The template this object was built from, so that Instantiate(object) can build another.
  const std::shared_ptr<const Prefab>& sourcePrefab() const { return prefab_; }
  void SetSourcePrefab(std::shared_ptr<const Prefab> p) { prefab_ = std::move(p); }

  /// Depth-first walk over this object and every descendant.
  template <class F>
  void ForEachInSubtree(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(f);
  }

  std::string tag = "Untagged";
  int layer = 0;

 private:
  friend class Transform;
  friend class Engine;
  friend class SceneManager;
  GameObject(std::string name);
  static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> tr);
  void AddComponentImpl(std::unique_ptr<Component> c);
  void RecomputeActive(bool parentActive, std::vector<GameObject*>& changed);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  std::shared_ptr<const Prefab> prefab_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {
template <class TTransform>
// NOLINTNEXTLINE(performance-unnecessary-value-param): moved on below; the check misreads the template
GameObject* GameObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
}
}  // namespace engine
