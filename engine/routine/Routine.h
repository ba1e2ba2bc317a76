#pragma once
// Routines: C++20 coroutines started on a component, resumed by the frame loop when their wait is
// over. Write them as member functions (`Routine IEShow();`); a lambda coroutine must not capture,
// since its captures die with the temporary lambda.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Object;

/// The owner's side of a routine's life: reads as null once the owner is freed. The owner hands
/// the scheduler this view of its own life record, so that routines need nothing of the scene.
using RoutineOwnerLife = std::shared_ptr<Object* const>;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Resume after this many seconds of scaled game time (at the earliest on the next frame).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
/// Resume after this many seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
/// Resume on the next frame, after Update.
struct NextFrame {};
// GCC 12 can destroy the temporaries of a co_await expression twice. A condition whose captures
// own something (a shared_ptr, a string) must therefore be a named local declared before the
// co_await; a temporary lambda is accepted only when its captures are trivially destructible
// (this, pointers, numbers), where a second destruction is harmless.
template <class F>
concept SafeWaitCondition =
    std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

/// Resume on the first later frame where the condition holds (checked after Update).
struct WaitUntil {
  std::function<bool()> condition;
  template <class F>
    requires SafeWaitCondition<F>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): a wait is no condition, so copies still copy
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
};
struct WaitWhile {
  std::function<bool()> condition;
  template <class F>
    requires SafeWaitCondition<F>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): a wait is no condition, so copies still copy
  explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {}
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, While, Child, Task };
struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  int64_t setFrame = 0;
  bool setDuringEndOfFrame = false;
  uint64_t task = 0;
  std::function<bool()> condition;
};
struct RoutineTask;
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

  struct WaitAwaiter {
    promise_type* p;
    detail::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    promise_type* p;
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(NextFrame);
    // By reference: no owning copy of the condition is left in a temporary of the co_await.
    WaitAwaiter await_transform(WaitUntil&& w);
    WaitAwaiter await_transform(const WaitUntil& w);
    WaitAwaiter await_transform(WaitWhile&& w);
    WaitAwaiter await_transform(const WaitWhile& w);
    /// Waits until a routine started elsewhere has ended.
    WaitAwaiter await_transform(RoutineHandle h);
    /// Runs a nested routine in this one; resumes when it ends.
    ChildAwaiter await_transform(Routine child) { return {this, child.Release()}; }
  };

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// The scheduler of every running routine. Component::StartCoroutine goes through it.
class RoutineScheduler {
 public:
  static RoutineHandle Start(const Component* owner, RoutineOwnerLife life, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const Component* owner);
  static bool IsRunning(RoutineHandle handle);
  /// Resumes every routine whose wait is over; `endOfFrame` selects the end-of-frame waits.
  static void ResumeDue(bool endOfFrame);
  static size_t count();
  static void Clear();
};

}  // namespace engine
