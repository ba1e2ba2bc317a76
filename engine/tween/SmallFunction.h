#pragma once
// SmallFunction: a callable stored in place (no heap for captures up to kCapacity bytes), for
// tween callbacks and getters. It never moves, so any capture type is fine; a larger capture
// falls back to one heap block.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::tween::detail {

class SmallFunction {
 public:
  static constexpr size_t kCapacity = 48;

  SmallFunction() = default;
  ~SmallFunction() { Reset(); }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;

  explicit operator bool() const { return invoke_ != nullptr; }

  /// Stores `f`, called with no arguments.
  template <class F>
  void EmplaceCall(F&& f) {
    using Fn = std::decay_t<F>;
    Emplace<Fn>(std::forward<F>(f), [](void* self, void*) { (*Target<Fn>(self))(); });
  }

  /// Stores `f`, a getter whose result is written to the V that Call's argument points at.
  template <class V, class F>
  void EmplaceGetter(F&& f) {
    using Fn = std::decay_t<F>;
    Emplace<Fn>(std::forward<F>(f),
                [](void* self, void* out) { *static_cast<V*>(out) = static_cast<V>((*Target<Fn>(self))()); });
  }

  void Call(void* out = nullptr) { invoke_(storage_, out); }

  void Reset() {
    auto destroy = destroy_;
    invoke_ = nullptr;
    destroy_ = nullptr;
    if (destroy) destroy(storage_);
  }

 private:
  template <class Fn>
  static constexpr bool kInline = sizeof(Fn) <= kCapacity && alignof(Fn) <= alignof(std::max_align_t);

  template <class Fn>
  static Fn* Target(void* self) {
    if constexpr (kInline<Fn>)
      return std::launder(static_cast<Fn*>(self));
    else
      return *static_cast<Fn**>(self);
  }

  template <class Fn, class F>
  void Emplace(F&& f, void (*invoke)(void*, void*)) {
    Reset();
    if constexpr (kInline<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
      if constexpr (!std::is_trivially_destructible_v<Fn>)
        destroy_ = [](void* self) { Target<Fn>(self)->~Fn(); };
    } else {
      *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
      destroy_ = [](void* self) { delete Target<Fn>(self); };
    }
    invoke_ = invoke;
  }

  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  void (*invoke_)(void*, void*) = nullptr;
  void (*destroy_)(void*) = nullptr;
};

}  // namespace engine::tween::detail
