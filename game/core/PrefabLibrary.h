#pragma once
// Object templates by name: content refers to models and tool rigs by name, and whoever builds
// them registers them here.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"

namespace game {

class PrefabLibrary {
 public:
  static void Register(const std::string& name, std::shared_ptr<const engine::Prefab> prefab) {
    Map()[name] = std::move(prefab);
  }
  /// Null when nothing of that name was registered.
  static std::shared_ptr<const engine::Prefab> Find(std::string_view name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : it->second;
  }
  static void Clear() { Map().clear(); }

 private:
  static std::map<std::string, std::shared_ptr<const engine::Prefab>, std::less<>>& Map() {
    static std::map<std::string, std::shared_ptr<const engine::Prefab>, std::less<>> map;
    return map;
  }
};

}  // namespace game
