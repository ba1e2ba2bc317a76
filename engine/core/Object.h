#pragma once
// Base of everything that can be destroyed: game objects and components.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace engine {

class Object;
class Component;

namespace detail {
/// Shared between an object and its Ref handles; emptied when the object is freed.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come and go by the thousand with every scene: their memory is pooled.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block, std::size_t bytes);
  static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  // The unsized form: clang leaves sized global deallocation undeclared unless asked for it.
  static void operator delete(void* block, std::size_t /*bytes*/, std::align_val_t align) {
    ::operator delete(block, align);
  }

  uint64_t GetInstanceID() const { return id_; }
  virtual const std::string& name() const = 0;
  virtual void SetName(std::string name) = 0;

  /// True once Destroy was asked for; the object stays usable until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  /// Destroys at the end of the frame (or after `delay` seconds of game time). Safe at any time,
  /// on any object, twice, or on null.
  static void Destroy(Object* object, float delay = 0.f);

  /// First component of type T on an active object of the loaded scenes, in creation order. Also
  /// finds components whose Awake has not run yet (managers that look each other up while waking).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  /// Every component of type T on active objects of the loaded scenes, in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 private:
  static std::vector<Component*> FindAll(bool (*match)(Component*), bool includeInactive);
  friend class Engine;
  static Component* FindFirst(bool (*match)(Component*), bool includeInactive);
  std::shared_ptr<detail::Life> life_;
  uint64_t id_;
  bool destroying_ = false;
};

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  return dynamic_cast<T*>(
      FindFirst([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : FindAll([](Component* x) { return dynamic_cast<T*>(x) != nullptr; }, includeInactive))
    out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace engine
