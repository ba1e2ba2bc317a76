#pragma once
// Prefab: a named builder of a fresh object hierarchy. Live objects are never deep-copied;
// Instantiate(object) builds another from the prefab the object came from.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
 public:
  using Builder = std::function<GameObject*(Transform* parent)>;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const { return name_; }

  static std::shared_ptr<const Prefab> Make(std::string name, Builder build) {
    return std::make_shared<const Prefab>(std::move(name), std::move(build));
  }

 private:
  friend GameObject* BuildFromPrefab(const std::shared_ptr<const Prefab>&, Transform*, const Vector3*, const Quaternion*);
  std::string name_;
  Builder build_;
};

/// Builds the prefab under `parent` (local values as authored), then wakes the new objects.
GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
/// Another object from the prefab `original` came from; null (with an error) when it has none.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

/// While alive, new objects and components are built dormant: no hooks run until Wake (or the end
/// of the outermost scope), so a builder can set every field before Awake reads it.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  bool outer_;
};

}  // namespace engine
