#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Scratch.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"

namespace engine {

struct Engine::Impl {
  struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double at;
  };

  std::vector<Component*> registry;  // creation order; freed slots are null until compaction
  bool registryHoles = false;
  // Per hook, the registry indices of the components that may override it, in registry order
  // (a subsequence of it, so every pass runs in creation order). A component leaves a list once
  // its base hook has run; the lists are rebuilt before the next pass after that or a compaction.
  std::vector<uint32_t> hooks[kHookCount];
  static constexpr uint8_t kAllPlain = (1u << kHookCount) - 1;
  bool hooksStale = false;
  // Whether a hook is overridden is a property of the class: once one instance has run the base
  // hook, later instances of that class never enter the list (most of the interface's are hidden
  // and would otherwise sit in every pass, never started).
  // Keyed by the class's type_info object (one per class in a program): every component made asks,
  // and hashing the class name instead was a noticeable share of building a scene.
  struct TypeKeyHash {
    size_t operator()(const std::type_info* t) const { return std::hash<const void*>{}(t); }
  };
  std::unordered_map<const std::type_info*, uint8_t, TypeKeyHash> plainByType;
  bool typesLearned = false;  // plainByType gained a bit since the last rebuild
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<DelayedDestroy> delayed;
  std::vector<System> systems;
  // Per phase, its systems in order, made at the first run after a system was added or removed
  // (the functions are not copied every frame).
  std::shared_ptr<const std::vector<System>> phaseLists[static_cast<size_t>(FramePhase::EndOfFrame) + 1];
  int nextSystemId = 1;
  std::vector<std::vector<Ref<Component>>> dormant;  // stack of open build scopes
  float fixedAccumulator = 0.f;

  // The platform layer knows nothing of components: the first use of the engine hands it the
  // hooks that deliver pause, focus and quit to them.
  Impl() {
    Application::SetLifecycle({[](bool paused) { Engine::SendApplicationPause(paused); },
                               [](bool focused) { Engine::SendApplicationFocus(focused); },
                               [] { Engine::SendApplicationQuit(); }});
  }

  static Impl& I() {
    static Impl s;
    return s;
  }

  void SystemsChanged() {
    for (auto& list : phaseLists) list.reset();
  }

  void RunSystems(FramePhase phase) {
    auto& cached = phaseLists[static_cast<size_t>(phase)];
    if (!cached) {
      auto list = std::make_shared<std::vector<System>>();
      for (auto& s : systems)
        if (s.phase == phase) list->push_back(s);
      cached = std::move(list);
    }
    // A system may add or remove systems: the phase runs the list as it stood when it began, held
    // here while a change replaces it.
    const std::shared_ptr<const std::vector<System>> list = cached;
    for (auto& s : *list) s.fn();
  }

  void RebuildHooks() {
    for (auto& list : hooks) list.clear();
    for (size_t i = 0; i < registry.size(); ++i) {
      Component* c = registry[i];
      if (!c) continue;
      if (typesLearned) LearnFromType(c);
      if (c->plainHooks_ == kAllPlain) continue;  // every transform, most interface pieces
      for (int h = 0; h < kHookCount; ++h)
        if (!(c->plainHooks_ & (1u << h))) hooks[h].push_back(static_cast<uint32_t>(i));
    }
    hooksStale = typesLearned = false;
  }

  void LearnFromType(Component* c) {
    // A transform is never woken, so it never runs a hook: it stays out of every pass.
    if (c->go_ && c == c->go_->transform_) {
      c->plainHooks_ = kAllPlain;
      return;
    }
    auto known = plainByType.find(&typeid(*c));
    if (known != plainByType.end()) c->plainHooks_ |= known->second;
  }

  template <class F>
  void ForEachLive(Hook hook, F&& f) {
    if (hooksStale) RebuildHooks();
    const auto& list = hooks[hook];
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    size_t n = list.size();  // components added during the pass wait for the next frame
    for (size_t k = 0; k < n; ++k) {
      Component* c = registry[list[k]];
      if (c && c->enabledNotified_ && c->started_ && !(c->plainHooks_ & bit)) f(c);
    }
  }

  void RunStarts() {
    // A Start may enable more components; they start in this same pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
      Component* c = pendingStart[i].Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->enabledNotified_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
    pendingStart.clear();
  }

  void CompactRegistry() {
    if (!registryHoles) return;
    constexpr uint32_t kFreed = ~uint32_t{0};
    Scratch<uint32_t> renumber;
    auto& to = *renumber;
    to.resize(registry.size());
    size_t kept = 0;
    for (size_t i = 0; i < registry.size(); ++i) {
      Component* c = registry[i];
      to[i] = c ? static_cast<uint32_t>(kept) : kFreed;
      if (!c) continue;
      registry[kept] = c;
      c->registryIndex_ = kept++;
    }
    registry.resize(kept);
    registryHoles = false;
    // The hook lists follow the registry's new numbering, in the same order, less the freed; a
    // rebuild of every list from the whole registry after each frame that freed anything was a
    // noticeable share of a bot's run. Entries a rebuild would now leave out are skipped by the
    // pass itself (it checks the hook's bit).
    if (hooksStale) return;
    for (auto& list : hooks) {
      size_t w = 0;
      for (uint32_t old : list)
        if (to[old] != kFreed) list[w++] = to[old];
      list.resize(w);
    }
  }

  static void DisableAndDestroyHooks(GameObject* root) {
    Scratch<Ref<Component>> snapshot;
    auto& comps = *snapshot;
    root->ForEachInSubtree([&](GameObject* g) {
      for (auto& c : g->components()) comps.emplace_back(c.get());
    });
    for (auto& r : comps)
      if (Component* c = r.Get(); c && c->enabledNotified_) {
        c->enabledNotified_ = false;
        if (c->go_->isInterface()) ChangeStamp::Bump();
        c->OnDisable();
      }
    for (auto& r : comps)
      if (Component* c = r.Get()) {
        RoutineScheduler::StopAll(c);
        if (c->awake_) {
          c->awake_ = false;  // OnDestroy once
          c->OnDestroy();
        }
      }
  }

  // One component of an object whose state in the hierarchy changed (it may be gone by now).
  static void TellActivation(GameObject* go, const Ref<Component>& r, bool active) {
    Component* c = r.Get();
    if (!c || c->pendingWake_) return;
    if (active) {
      if (go->activeInHierarchy()) Wake(c);
      return;
    }
    RoutineScheduler::StopAll(c);
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      if (go->isInterface()) ChangeStamp::Bump();
      c->OnDisable();
    }
  }

  static bool HoldsInterface(const GameObject* go) {
    if (go->isInterface()) return true;
    for (auto& ch : go->children())
      if (HoldsInterface(ch.get())) return true;
    return false;
  }

  static void FreeObject(GameObject* go) {
    if (HoldsInterface(go)) ChangeStamp::Bump();  // the interface's cached layout may point into this subtree
    std::unique_ptr<GameObject> node;
    auto& list = go->parent_ ? go->parent_->children_ : SceneAccess::Roots(*go->scene_);
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == go) {
        node = std::move(*it);
        list.erase(it);
        break;
      }
    // node goes out of scope here: the subtree is freed, every Ref to it reads empty.
  }

  void DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      DisableAndDestroyHooks(go);
      FreeObject(go);
      return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c || !c->go_) return;
    GameObject* go = c->go_;
    if (c == go->transform_) return;  // a transform goes only with its object
    const bool ui = go->isInterface();
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      if (ui) ChangeStamp::Bump();
      c->OnDisable();
    }
    RoutineScheduler::StopAll(c);
    if (c->awake_) {
      c->awake_ = false;
      c->OnDestroy();
    }
    if (ui) ChangeStamp::Bump();
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
      if (it->get() == c) {
        comps.erase(it);
        break;
      }
  }
};

void Engine::Register(Component* c) {
  auto& s = Impl::I();
  c->registryIndex_ = s.registry.size();
  s.LearnFromType(c);
  for (int h = 0; h < kHookCount; ++h)
    if (!(c->plainHooks_ & (1u << h))) s.hooks[h].push_back(static_cast<uint32_t>(s.registry.size()));
  s.registry.push_back(c);
}

void Engine::Unregister(Component* c) {
  auto& s = Impl::I();
  if (c->registryIndex_ < s.registry.size() && s.registry[c->registryIndex_] == c) {
    s.registry[c->registryIndex_] = nullptr;
    s.registryHoles = true;
  }
}

const std::vector<Component*>& Engine::registry() { return Impl::I().registry; }

void Engine::HookNotOverridden(Component* c, Hook hook) {
  const uint8_t bit = static_cast<uint8_t>(1u << hook);
  if (c->plainHooks_ & bit) return;
  c->plainHooks_ |= bit;
  auto& s = Impl::I();
  uint8_t& known = s.plainByType[&typeid(*c)];
  if (!(known & bit)) s.typesLearned = true;
  known |= bit;
  s.hooksStale = true;
}

size_t Engine::componentCount() {
  size_t n = 0;
  for (auto* c : Impl::I().registry)
    if (c) ++n;
  return n;
}

void Engine::QueueStart(Component* c) {
  if (!c || c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  Impl::I().pendingStart.emplace_back(c);
}

void Engine::Wake(Component* c) {
  Ref<Component> r(c);
  c->pendingWake_ = false;
  if (!c->go_->activeInHierarchy()) return;
  if (!c->awake_) {
    c->awake_ = true;
    c->Awake();
  }
  if (r && c->enabled_ && !c->enabledNotified_ && c->go_->activeInHierarchy()) {
    c->enabledNotified_ = true;
    if (c->go_->isInterface()) ChangeStamp::Bump();
    c->OnEnable();
    QueueStart(c);
  }
}

void Engine::NotifyActivation(GameObject* go, bool active) {
  // The transform never gets hooks; most interface objects hold one other component or none.
  if (go->components_.size() < 2) return;
  // Nothing to tell when every component is still waiting to wake (a panel switched off while its
  // scene is built) or, shown again, is awake and told of its state already: by the thousand in
  // every reload, each would otherwise take the snapshot below.
  bool anything = false;
  for (auto& c : go->components_) {
    const Component* x = c.get();
    if (x == go->transform_ || x->pendingWake_) continue;
    if (!active || !x->awake_ || (x->enabled_ && !x->enabledNotified_)) {
      anything = true;
      break;
    }
  }
  if (!anything) return;
  // Most hold one component besides the transform: its handle alone is the snapshot.
  if (go->components_.size() == 2) {
    Component* only = go->components_[0].get() == go->transform_ ? go->components_[1].get() : go->components_[0].get();
    const Ref<Component> r(only);
    Impl::TellActivation(go, r, active);
    return;
  }
  Scratch<Ref<Component>> snapshot;
  auto& comps = *snapshot;
  for (auto& c : go->components_)
    if (c.get() != go->transform_) comps.emplace_back(c.get());
  for (auto& r : comps) Impl::TellActivation(go, r, active);
}

void Engine::OnHierarchyChanged(GameObject* go) {
  bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
  Scratch<GameObject*> changed;
  go->RecomputeActive(parentActive, *changed);
  for (GameObject* g : *changed) NotifyActivation(g, g->activeInHierarchy_);
}

bool Engine::Dormant() { return !Impl::I().dormant.empty(); }

void Engine::CollectDormant(Component* c) {
  c->pendingWake_ = true;
  Impl::I().dormant.back().emplace_back(c);
}

void Engine::BeginDormant() { Impl::I().dormant.emplace_back(); }

std::vector<Ref<Component>> Engine::EndDormant() {
  auto& d = Impl::I().dormant;
  auto out = std::move(d.back());
  d.pop_back();
  if (!d.empty()) {  // nested scope: the outer one wakes everything together
    for (auto& r : out) d.back().push_back(r);
    return {};
  }
  return out;
}

void Engine::WakeAll(const std::vector<Ref<Component>>& comps) {
  for (auto& r : comps) r.Get() ? (void)(r->pendingWake_ = false) : (void)0;
  for (auto& r : comps)
    if (Component* c = r.Get()) Wake(c);
}

void Engine::RequestDestroy(Object* o, float delay) {
  auto& s = Impl::I();
  if (delay > 0.f) {
    s.delayed.push_back({Ref<Object>(o), Time::timeAsDouble() + delay});
    return;
  }
  if (o->destroying_) return;
  o->destroying_ = true;
  s.destroyQueue.emplace_back(o);
}

void Engine::ProcessDestroyQueue() {
  auto& s = Impl::I();
  for (size_t i = 0; i < s.destroyQueue.size(); ++i) {
    Object* o = s.destroyQueue[i].Get();
    if (o) s.DestroyNow(o);
  }
  s.destroyQueue.clear();
  s.CompactRegistry();
}

int Engine::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
  auto& s = Impl::I();
  int id = s.nextSystemId++;
  s.systems.push_back({id, phase, order, std::move(fn)});
  std::stable_sort(s.systems.begin(), s.systems.end(),
                   [](const Impl::System& a, const Impl::System& b) { return a.order < b.order; });
  s.SystemsChanged();
  return id;
}

void Engine::RemoveSystem(int id) {
  auto& v = Impl::I().systems;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Impl::System& s) { return s.id == id; }), v.end());
  Impl::I().SystemsChanged();
}

void Engine::Tick(float dt) {
  auto& s = Impl::I();
  Time::BeginFrame(dt);
  s.RunSystems(FramePhase::BeforeUpdate);
  s.RunStarts();

  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  while (s.fixedAccumulator >= Time::fixedDeltaTime() - 1e-6f && steps < 8) {
    s.fixedAccumulator -= Time::fixedDeltaTime();
    ++steps;
    s.ForEachLive(kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
    s.RunSystems(FramePhase::FixedUpdate);
  }
  if (steps == 8) s.fixedAccumulator = 0.f;  // capped catch-up after a long stall

  s.ForEachLive(kUpdateHook, [](Component* c) { c->Update(); });
  RoutineScheduler::ResumeDue(false);
  s.RunSystems(FramePhase::Update);
  s.ForEachLive(kLateUpdateHook, [](Component* c) { c->LateUpdate(); });
  s.RunSystems(FramePhase::LateUpdate);
  s.RunSystems(FramePhase::Render);
  RoutineScheduler::ResumeDue(true);

  for (size_t i = 0; i < s.delayed.size();) {
    if (Time::timeAsDouble() >= s.delayed[i].at - 1e-6) {
      if (Object* o = s.delayed[i].object.Get()) RequestDestroy(o, 0.f);
      s.delayed.erase(s.delayed.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  ProcessDestroyQueue();
  SceneManager::EndOfFrame();
  ProcessDestroyQueue();
  s.RunSystems(FramePhase::EndOfFrame);
  // However many settings changed this frame, the file is written once, before the frame ends.
  PlayerPrefs::EndFrame();
}

template <class F>
static void SendToAll(F&& f) {
  Scratch<Ref<Component>> snapshot;
  auto& comps = *snapshot;
  for (auto* c : Engine::registry())
    if (c && c->isActiveAndEnabled()) comps.emplace_back(c);
  for (auto& r : comps)
    if (Component* c = r.Get()) f(c);
}

void Engine::SendApplicationPause(bool paused) {
  SendToAll([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  SendToAll([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  SendToAll([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::Shutdown() {
  auto& s = Impl::I();
  SceneManager::Reset();
  ProcessDestroyQueue();
  RoutineScheduler::Clear();
  s.pendingStart.clear();
  s.destroyQueue.clear();
  s.delayed.clear();
  s.dormant.clear();
  s.fixedAccumulator = 0.f;
  s.CompactRegistry();
}

void Engine::Reset() {
  Shutdown();
  SceneManager::ClearRegistrations();
  Impl::I().systems.clear();
  Impl::I().SystemsChanged();
  Time::Reset();
}

static bool Findable(Component* c, bool includeInactive) {
  if (!c || !c->gameObject()) return false;
  GameObject* go = c->gameObject();
  if (!go->scene() || !SceneAccess::Searchable(*go->scene())) return false;
  return includeInactive || go->activeInHierarchy();
}

Component* Object::FindFirst(bool (*match)(Component*), bool includeInactive) {
  for (Component* c : Engine::registry())
    if (Findable(c, includeInactive) && match(c)) return c;
  return nullptr;
}

std::vector<Component*> Object::FindAll(bool (*match)(Component*), bool includeInactive) {
  std::vector<Component*> out;
  for (Component* c : Engine::registry())
    if (Findable(c, includeInactive) && match(c)) out.push_back(c);
  return out;
}

}  // namespace engine
