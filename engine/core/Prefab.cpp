/*
 * Builds object hierarchies from prefabs while hooks are held back. The Instantiate overloads all
 * end in BuildFromPrefab, whose BuildScope wakes the new objects when it closes.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// outer_ must be read before BeginDormant, or no scope would see itself as the outermost.
BuildScope::BuildScope() : outer_(!Engine::Dormant()) { Engine::BeginDormant(); }

BuildScope::~BuildScope() {
  auto woken = Engine::EndDormant();
  // An inner scope leaves the waking to the outermost one, so nested prefabs wake together.
  if (outer_) Engine::WakeAll(woken);
}

GameObject* BuildFromPrefab(const std::shared_ptr<const Prefab>& prefab, Transform* parent,
                         const Vector3* pos, const Quaternion* rot) {
  if (!prefab) {
    Log::Error("Instantiate: the prefab is null");
    return nullptr;
  }
  // Lives until the return, so the source prefab, position and rotation are already set when Awake
  // runs.
  BuildScope scope;
  GameObject* go = prefab->build_(parent);
  if (!go) {
    Log::Error("Instantiate: prefab '" + prefab->name() + "' built nothing");
    return nullptr;
  }
  go->SetSourcePrefab(prefab);
  if (pos) go->transform()->SetPosition(*pos);
  if (rot) go->transform()->SetRotation(*rot);
  return go;
}

GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent) {
  return BuildFromPrefab(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  return BuildFromPrefab(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->sourcePrefab()) {
    Log::Error("Instantiate: '" + (original ? original->name() : std::string("null")) +
               "' was not built from a prefab");
    return nullptr;
  }
  return BuildFromPrefab(original->sourcePrefab(), parent, nullptr, nullptr);
}

}  // namespace engine
