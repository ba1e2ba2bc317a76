#pragma once
// LiveList<T>: every live object of one class, in creation order. The class adds itself in its
// constructor and leaves in its destructor; finding one of a few cameras or lights in it costs a
// short walk where a walk of the engine's whole registry tests thousands of components. Components
// join the registry as they are made, so this is the registry's order too.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  static const std::vector<T*>& all() { return Items(); }
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    auto& items = Items();
    if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) items.erase(it);
  }

 private:
  // Never freed: objects may be destroyed after the statics of their own file at exit.
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>;
    return *items;
  }
};

}  // namespace engine
