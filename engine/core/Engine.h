#pragma once
// Engine: the frame loop over every loaded scene, the component registry, deferred destruction
// and the per-frame systems (tweens, physics, rendering) that hook into fixed phases.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

enum class FramePhase {
  BeforeUpdate,  // input-driven systems, before any Update
  FixedUpdate,   // after each FixedUpdate step (physics)
  Update,        // after Update and the routines (tweens)
  LateUpdate,    // after LateUpdate (cameras settle here)
  Render,        // drawing; reads the scene only
  EndOfFrame,    // after the end-of-frame routines, destruction and scene swaps
};

class Engine {
 public:
  /// One whole frame of `dt` real seconds: Start, FixedUpdate steps, Update, routines, systems,
  /// LateUpdate, render, end-of-frame routines, destruction, scene swap.
  static void Tick(float dt);

  /// Registers a per-frame system; the id removes it.
  static int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
  static void RemoveSystem(int id);

  /// Delivers the application notifications to every active, enabled component.
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();

  /// Destroys every scene (OnDisable/OnDestroy run) and clears all runtime state, systems kept.
  static void Shutdown();
  /// Shutdown, then systems and time cleared too: a fresh runtime for the next test.
  static void Reset();

  /// Objects destroyed or queued this frame are processed now (tests; the loop does it itself).
  static void ProcessDestroyQueue();
  static size_t componentCount();

  // Runtime internals, used by the core types.
  static void Register(Component* c);
  static void Unregister(Component* c);
  static void RequestDestroy(Object* o, float delay);
  static void OnHierarchyChanged(GameObject* go);
  static void Wake(Component* c);
  static void NotifyActivation(GameObject* root, bool active);
  static bool Dormant();
  static void CollectDormant(Component* c);
  static void BeginDormant();
  static std::vector<Ref<Component>> EndDormant();
  static void WakeAll(const std::vector<Ref<Component>>& comps);
  static void QueueStart(Component* c);
  static const std::vector<Component*>& registry();
  /// The per-frame hooks; a component whose hook is the base one is left out of that pass.
  enum Hook : uint8_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };
  static void HookNotOverridden(Component* c, Hook hook);

 private:
  struct Impl;
};

}  // namespace engine
