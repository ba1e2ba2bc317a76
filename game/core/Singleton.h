#pragma once
// Single-instance base of every manager: I() finds the manager in the loaded scenes or makes a
// bare one, so managers may look each other up in any creation order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Log.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  /// Authored per instance: false keeps the manager across scene loads, true lets it go with its scene.
  bool m_IsNeedDestroy = false;

  static T* I() {
    if (!m_Instance) m_Instance = engine::Object::FindObjectOfType<T>();
    if (!m_Instance) {
      std::string typeName = engine::TypeName<T>();
      auto* go = engine::GameObject::Create("[I]" + typeName);
      m_Instance = go->AddComponent<T>();
      engine::Log::Warning("Instantiate:" + typeName);
    }
    return m_Instance.Get();
  }

  /// The current instance without searching or creating; null when there is none.
  static T* Current() { return m_Instance.Get(); }

  void Awake() override {
    T* self = static_cast<T*>(this);
    // The slot may already hold this instance when I() found it before it woke; it still has to
    // honour its survive flag then.
    if (!m_Instance || m_Instance.Get() == self) {
      m_Instance = self;
      if (!m_IsNeedDestroy) engine::SceneManager::DontDestroyOnLoad(gameObject());
    } else {
      engine::Object::Destroy(gameObject());
    }
  }

  void OnDestroy() override {
    if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
  }

 protected:
  /// False for a copy that its creation hook discarded; derived hooks stop there.
  bool IsInstance() const { return m_Instance.Get() == static_cast<const T*>(this); }

  static inline engine::Ref<T> m_Instance;
};

}  // namespace game
