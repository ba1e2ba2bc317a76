#include "engine/core/GameObject.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scratch.h"

namespace engine {

// Nearly every object gets one component besides its transform.
GameObject::GameObject(std::string name) : name_(std::move(name)) { components_.reserve(2); }

GameObject::~GameObject() {
  // Children first, then own components, transform last (components may read it while freed).
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> tr) {
  auto node = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = node.get();
  GameObject* p = parent ? parent->gameObject() : nullptr;
  go->parent_ = p;
  go->scene_ = p ? p->scene_ : SceneManager::creationScene();
  go->activeInHierarchy_ = p ? p->activeInHierarchy_ : true;
  if (p)
    p->children_.push_back(std::move(node));
  else
    SceneAccess::Roots(*go->scene_).push_back(std::move(node));
  go->transform_ = tr.get();
  go->AddComponentImpl(std::move(tr));
  return go;
}

void GameObject::AddComponentImpl(std::unique_ptr<Component> c) {
  // A plain object is never part of the interface (the layout stops at it); a canvas added
  // anywhere counts through its own constructor.
  if (isInterface()) ChangeStamp::Bump();
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  Engine::Register(raw);
  if (raw == transform_) return;
  if (Engine::Dormant()) {
    Engine::CollectDormant(raw);
  } else if (activeInHierarchy_) {
    Engine::Wake(raw);
  }
}

void GameObject::RecomputeActive(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_;
  // Every object's state already follows its parent's, so below an unchanged one nothing changes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (auto& ch : children_) ch->RecomputeActive(now, changed);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Scratch<GameObject*> scratch;
  auto& changed = *scratch;
  RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
  // Only the interface's layout reads the stamp: a 3D object shown or hidden (effect pools in
  // play) leaves it alone unless interface elements under it change with it.
  bool ui = isInterface();
  for (size_t i = 0; !ui && i < changed.size(); ++i) ui = changed[i]->isInterface();
  if (ui) ChangeStamp::Bump();
  for (GameObject* g : changed) Engine::NotifyActivation(g, g->activeInHierarchy_);
}

}  // namespace engine
