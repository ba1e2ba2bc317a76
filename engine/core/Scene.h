#pragma once
// Scene: owns a tree of GameObjects. SceneManager: scenes by index as builder functions.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const ChildList& rootObjects() const { return roots_; }
  /// Depth-first walk over every object of the scene.
  template <class F>
  void ForEachObject(F&& f) {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEachInSubtree(f);
  }
  /// The first object with that name, depth first, or null.
  GameObject* Find(std::string_view name);
  /// The first component of type T in this scene, depth first, inactive objects included. Scene
  /// builders look up what they made this way: Object::FindObjectOfType would also see the scene
  /// being replaced, which is still loaded while a background load builds its successor.
  template <class T>
  T* FindComponent() {
    T* found = nullptr;
    ForEachObject([&](GameObject* g) {
      if (!found) found = g->GetComponent<T>();
    });
    return found;
  }

 private:
  friend class SceneManager;
  friend class Engine;
  friend struct SceneAccess;
  int buildIndex_ = -1;
  std::string name_;
  bool loaded_ = false;
  bool building_ = false;
  ChildList roots_;
};

struct SceneAccess {
  static ChildList& Roots(Scene& s) { return s.roots_; }
  static bool Searchable(const Scene& s) { return s.loaded_ || s.building_; }
  static void Init(Scene& s, std::string name, int index, bool loaded) {
    s.name_ = std::move(name);
    s.buildIndex_ = index;
    s.loaded_ = loaded;
  }
  static void SetBuilding(Scene& s, bool building) { s.building_ = building; }
};

/// Progress of a background scene load; the swap waits for allowSceneActivation.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.f;
  bool done_ = false;
  int step_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  /// Registers the builder of scene `index`; it creates the scene's objects when called.
  static void RegisterScene(int index, std::string name, Builder builder);
  static int sceneCountInBuildSettings();
  /// Swaps to scene `index` at the end of the frame.
  static void LoadScene(int index);
  /// Builds scene `index` over the next frames, dormant; progress stops at 0.9 until
  /// allowSceneActivation, then the swap happens at the end of that frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
  static Scene* GetActiveScene();
  /// The scene that survives loads.
  static Scene* persistentScene();
  /// Moves a root object (or the root of its tree) into the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);
  /// Every scene that is loaded: the active one, then the persistent one.
  static std::vector<Scene*> loadedScenes();
  /// Scene that new root objects go into (the one being built, else the active one).
  static Scene* creationScene();

 private:
  friend class Engine;
  static void EndOfFrame();
  static void Reset();
  static void ClearRegistrations();
};

}  // namespace engine
