/*
 * Forwards calls on a Tween handle to the TweenManager. Each method first resolves the handle to
 * the tween's Cold record; when that fails, queries answer false, zero or null and setters change
 * nothing. State flags and the ease sit in the Hot record, reached through HotOf. Setters return
 * the handle itself, so a chain of calls goes on even when the tween is gone.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine::tween {

namespace {
TweenManager& M() { return TweenManager::I(); }
}  // namespace

bool Tween::IsActive() const { return M().Resolve(*this) != nullptr; }

// Looks only at the paused and completed flags, so a tween still waiting for its delay is not
// singled out.
bool Tween::IsPlaying() const {
  const detail::Cold* c = M().Resolve(*this);
  return c && !(M().HotOf(*c).flags & (detail::kPaused | detail::kCompleted));
}

bool Tween::IsComplete() const {
  const detail::Cold* c = M().Resolve(*this);
  return c && (M().HotOf(*c).flags & detail::kCompleted);
}

float Tween::Duration() const {
  const detail::Cold* c = M().Resolve(*this);
  return c ? c->duration : 0.f;
}

float Tween::Elapsed() const {
  const detail::Cold* c = M().Resolve(*this);
  return c ? static_cast<float>(std::max(0.0, M().ElapsedOf(*c))) : 0.f;
}

Object* Tween::target() const {
  const detail::Cold* c = M().Resolve(*this);
  // The target pointer is handed out only while the life record still names an object, so a freed
  // target reads as null.
  return c && c->lifeOwner && c->lifeOwner->object ? c->target : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
  if (detail::Cold* c = M().Resolve(*this)) M().HotOf(*c).SetEase(ease);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (detail::Cold* c = M().Resolve(*this)) M().SetDelay(*c, seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (detail::Cold* c = M().Resolve(*this)) M().SetLoops(*c, loops, type);
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  if (detail::Cold* c = M().Resolve(*this)) M().SetTarget(*c, target);
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  if (detail::Cold* c = M().Resolve(*this)) {
    // A reference, because the branches below change the tween's flags in place.
    auto& flags = M().HotOf(*c).flags;
    if (!autoKill)
      flags |= detail::kKeep;
    else if (flags & detail::kCompleted)
      flags |= detail::kDead;  // a kept tween that already ended goes now
    else
      flags &= ~detail::kKeep;
  }
  return *this;
}

Tween Tween::Play() const {
  if (detail::Cold* c = M().Resolve(*this)) M().SetPaused(*c, false);
  return *this;
}

Tween Tween::Pause() const {
  if (detail::Cold* c = M().Resolve(*this)) M().SetPaused(*c, true);
  return *this;
}

Tween Tween::Restart() const {
  if (detail::Cold* c = M().Resolve(*this)) M().Restart(*c, false);
  return *this;
}

// Shares Restart's path; the true argument leaves the tween paused.
Tween Tween::Rewind() const {
  if (detail::Cold* c = M().Resolve(*this)) M().Restart(*c, true);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (detail::Cold* c = M().Resolve(*this)) M().KillOne(*c, complete);
}

}  // namespace engine::tween
