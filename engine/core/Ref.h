#pragma once
// Ref<T>: a weak handle to a scene object that reads as empty once the object is freed.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : life_(p ? p->life() : nullptr), ptr_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref to a destroyed or empty object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the handle ever pointed at something (alive or not).
  bool WasSet() const { return life_ != nullptr; }
  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
