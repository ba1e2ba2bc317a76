/*
 * Keeps the registered scene builders, the active and persistent scenes and the pending loads in
 * one shared State. LoadScene and LoadSceneAsync only record a request; EndOfFrame carries it out,
 * so a scene is not replaced in the middle of a caller's work. A synchronous load unloads the old
 * scene before building the new one, while an asynchronous load builds first and unloads on
 * activation. In both cases the new scene becomes active and loaded before its components wake.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

GameObject* Scene::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    // The callback can't stop the walk, so the !found test keeps the first match.
    if (!found && g->name() == name) found = g;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view name) {
  for (Scene* s : SceneManager::loadedScenes()) {
    GameObject* found = nullptr;
    s->ForEachObject([&](GameObject* g) {
      if (!found && g->activeInHierarchy() && g->name() == name) found = g;
    });
    if (found) return found;
  }
  return nullptr;
}

namespace {

struct Registered {
  std::string name;
  SceneManager::Builder builder;
};

// A background load between frames. scene stays null until it is built; dormant then holds the
// components to wake on activation, as weak handles because some may be freed before that.
struct AsyncLoad {
  int index = -1;
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<Scene> scene;
  std::vector<Ref<Component>> dormant;
};

struct State {
  std::map<int, Registered> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  // Set only while a builder runs, so that creationScene sends new root objects to the unfinished
  // scene.
  Scene* building = nullptr;
  // -1 means no request; a later LoadScene in the same frame replaces an earlier one.
  int pendingSync = -1;
  std::unique_ptr<AsyncLoad> async;

  State() { Fresh(); }
  void Fresh() {
    active = std::make_unique<Scene>();
    SceneAccessSetLoaded(*active, "Untitled", -1);
    persistent = std::make_unique<Scene>();
    SceneAccessSetLoaded(*persistent, "DontDestroyOnLoad", -1);
  }
  static void SceneAccessSetLoaded(Scene& s, std::string name, int index);
};

State& S() {
  // Built on first use, so scenes can be registered during static initialization.
  static State s;
  return s;
}

}  // namespace

void State::SceneAccessSetLoaded(Scene& s, std::string name, int index) {
  SceneAccess::Init(s, std::move(name), index, true);
}

void SceneManager::RegisterScene(int index, std::string name, Builder builder) {
  S().builders[index] = {std::move(name), std::move(builder)};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().builders.size()); }

void SceneManager::LoadScene(int index) {
  if (!S().builders.count(index)) {
    Log::Error("Scene with build index " + std::to_string(index) + " is not registered");
    return;
  }
  S().pendingSync = index;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  if (!S().builders.count(index)) {
    Log::Error("Scene with build index " + std::to_string(index) + " is not registered");
    // The caller still gets an operation, already done, so waiting on it ends.
    op->done_ = true;
    return op;
  }
  auto load = std::make_unique<AsyncLoad>();
  load->index = index;
  load->op = op;
  S().async = std::move(load);
  return op;
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }
Scene* SceneManager::persistentScene() { return S().persistent.get(); }
Scene* SceneManager::creationScene() { return S().building ? S().building : S().active.get(); }

// The active scene comes first, so GameObject::Find prefers its objects to persistent ones.
std::vector<Scene*> SceneManager::loadedScenes() { return {S().active.get(), S().persistent.get()}; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();
  Scene* from = object->scene();
  Scene* to = S().persistent.get();
  if (from == to) return;
  ChangeStamp::Bump();
  auto& roots = from->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == object) {
      // Only roots are owned by the scene's list, hence the climb to the root above. The move
      // leaves a null entry that is erased at once, and the loop must stop there because erase
      // invalidates the iterator.
      to->roots_.push_back(std::move(*it));
      roots.erase(it);
      break;
    }
  // Each object stores its own scene pointer, so the whole subtree has to be updated.
  object->ForEachInSubtree([&](GameObject* g) { g->scene_ = to; });
}

static void Unload(Scene& scene) {
  ChangeStamp::Bump();
  for (auto& root : scene.rootObjects()) Object::Destroy(root.get());
  // Processes the queue now instead of at the end of the frame, before the caller replaces the
  // scene.
  Engine::ProcessDestroyQueue();
}

static std::unique_ptr<Scene> Build(int index, std::vector<Ref<Component>>& dormant) {
  auto& reg = S().builders[index];
  auto scene = std::make_unique<Scene>();
  SceneAccess::Init(*scene, reg.name, index, false);
  S().building = scene.get();
  // Clears the building pointer even if the builder throws, so later objects don't go to a dead
  // scene.
  struct Guard {
    Scene* s;
    ~Guard() { S().building = nullptr; }
  } guard{scene.get()};
  SceneAccess::SetBuilding(*scene, true);
  Engine::BeginDormant();
  reg.builder();
  dormant = Engine::EndDormant();
  SceneAccess::SetBuilding(*scene, false);
  return scene;
}

void SceneManager::EndOfFrame() {
  auto& s = S();
  if (s.async) {
    AsyncLoad& a = *s.async;
    auto& op = *a.op;
    if (!a.scene) {
      // The first call reports 0.3, the second builds and reports 0.9, and the third is the
      // earliest that can activate.
      ++op.step_;
      op.progress_ = 0.3f * static_cast<float>(op.step_);
      if (op.step_ >= 2) {
        a.scene = Build(a.index, a.dormant);
        op.progress_ = 0.9f;
      }
    } else if (op.allowSceneActivation) {
      // Taken out of the state first, so a hook that starts another asynchronous load can't free
      // the one in use here.
      auto load = std::move(s.async);
      ChangeStamp::Bump();
      Unload(*s.active);
      s.active = std::move(load->scene);
      s.active->loaded_ = true;
      load->op->progress_ = 1.f;
      load->op->done_ = true;
      Engine::WakeAll(load->dormant);
    }
  }
  if (s.pendingSync >= 0) {
    int index = s.pendingSync;
    // Cleared before any hook can run, so a LoadScene made while unloading or waking is kept for
    // the next call.
    s.pendingSync = -1;
    ChangeStamp::Bump();
    Unload(*s.active);
    std::vector<Ref<Component>> dormant;
    auto scene = Build(index, dormant);
    s.active = std::move(scene);
    s.active->loaded_ = true;
    Engine::WakeAll(dormant);
  }
}

void SceneManager::Reset() {
  auto& s = S();
  // Pending loads go first, then the objects, while their scenes still exist. Registered builders
  // stay.
  s.async.reset();
  s.pendingSync = -1;
  Unload(*s.active);
  Unload(*s.persistent);
  s.Fresh();
}

void SceneManager::ClearRegistrations() { S().builders.clear(); }

}  // namespace engine
