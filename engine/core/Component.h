#pragma once
// Component: behaviour attached to a GameObject, driven by the runtime through its hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  /// The few kinds the interface's per-frame walk looks for, told without a dynamic_cast.
  enum class Kind : uint8_t { Other, Graphic, RectMask, Canvas };

  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(std::string name) override;

  /// Disabling stops Update and calls OnDisable; routines keep running, as the game expects.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledNotified_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Runs the routine at once up to its first wait; it then resumes on later frames until it ends,
  /// is stopped, or this component's object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Hooks, called by the runtime in the usual engine order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks left as they are here tell the runtime so: it stops calling them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  Kind kind() const { return kind_; }

  bool awakened() const { return awake_; }
  bool started() const { return started_; }

 protected:
  explicit Component(Kind kind) : kind_(kind) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* go_ = nullptr;
  size_t registryIndex_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not since
  bool pendingWake_ = false;      // built dormant, hooks held until the build is woken
  bool startQueued_ = false;
  uint8_t plainHooks_ = 0;
  Kind kind_ = Kind::Other;  // per-frame hooks this component does not override (bits by Engine's hook)
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_->GetComponentInParent<T>();
}
}  // namespace engine
