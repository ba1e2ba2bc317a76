/*
 * Ties a component to the runtime: enable changes, per-frame hooks and coroutines pass to Engine
 * and RoutineScheduler, while name and transform come from the owning object.
 */
#include "engine/core/Component.h"

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

Component::~Component() { Engine::Unregister(this); }

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return go_ ? go_->name() : none;
}

void Component::SetName(std::string name) {
  if (go_) go_->SetName(std::move(name));
}

// An override must not call this base body: that marks its whole class as lacking the hook, and
// later passes skip it.
void Component::Update() { Engine::HookNotOverridden(this, Engine::kUpdateHook); }
void Component::LateUpdate() { Engine::HookNotOverridden(this, Engine::kLateUpdateHook); }
void Component::FixedUpdate() { Engine::HookNotOverridden(this, Engine::kFixedUpdateHook); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (go_ && go_->isInterface()) ChangeStamp::Bump();
  enabled_ = enabled;
  // In these states only the flag changes; Engine::Wake reads it later and calls OnEnable if it is
  // set.
  if (!go_ || pendingWake_ || !awake_ || !go_->activeInHierarchy()) return;
  if (enabled && !enabledNotified_) {
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable.
    enabledNotified_ = true;
    OnEnable();
    Engine::QueueStart(this);
  } else if (!enabled && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // A disabled component may still start a routine; only its object's activity counts.
  if (!go_ || !go_->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  // An aliasing view of the life record: it empties when this component is freed.
  return RoutineScheduler::Start(this, RoutineOwnerLife(life(), &life()->object), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
