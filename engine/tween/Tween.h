#pragma once
// Tween: a handle to one tween of the TweenManager. Eight bytes, copied freely; once its tween has
// ended or been killed the handle is stale and every call on it does nothing.
//
//   auto t = tween::DOLocalMove(tr, end, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f)
//                .OnComplete([this] { Arrived(); });
//
// A tween waits for its delay, captures its start value from its getter, then runs its duration
// (loops times), writing the eased value every update; it is removed when it completes unless
// SetAutoKill(false) keeps it for a later Restart. Killing never runs OnComplete.
#include <cstdint>

#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

/// What a loop does at its end: start over, or run back to the start (then forward again).
enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  /// Exists and not killed: waiting for its delay, running, paused, or completed and kept.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration() const;
  /// Seconds into the current loop (0 while the delay runs).
  float Elapsed() const;
  /// The object the tween is bound to (for kill-by-target), null for none or a stale handle.
  Object* target() const;

  Tween SetEase(Ease ease) const;
  /// Seconds before the first loop starts; counts again on Restart.
  Tween SetDelay(float seconds) const;
  /// Number of loops (1 by default); -1 loops for ever. 0 is taken as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Binds a tween that has no target of its own (a value tween) to `target`: it is then killed
  /// with that object and by Kill(target). Ignored by the transform and getter/setter shortcuts
  /// that already have one.
  Tween SetTarget(Object* target) const;
  /// Kept (paused at its end) after completing, so it can be restarted; killed as usual.
  Tween SetAutoKill(bool autoKill) const;

  /// Called after every value write; an empty std::function clears it.
  template <class F>
  Tween OnUpdate(F&& f) const;
  /// Called once when the last loop ends (never on Kill).
  template <class F>
  Tween OnComplete(F&& f) const;

  Tween Play() const;
  Tween Pause() const;
  /// Starts again from the beginning, delay included, playing. The start value is written at
  /// once when it is known (the tween had started or was given one).
  Tween Restart() const;
  /// Restart with a new start value (the end value stays). Does nothing when `from` is not the
  /// tween's value type.
  template <class V>
  Tween Restart(const V& from) const;
  /// Back to the start value and the beginning of the delay, paused.
  Tween Rewind() const;
  /// Removes the tween; with `complete` it first writes its end value. OnComplete never runs.
  void Kill(bool complete = false) const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live tween
};

}  // namespace engine::tween

// The template members need the manager.
#include "engine/tween/TweenManager.h"
