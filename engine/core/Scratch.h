#pragma once
// Scratch<T>: a vector borrowed from a pool for the length of one pass and handed back cleared, so
// passes that run every frame or for every object allocate nothing once warm.
#include <utility>
#include <vector>

namespace engine {

// A hook may add, free or wake components, so a pass over hooks runs over a copy of the list it
// began with. The copies come from here and go back cleared: once warm they allocate nothing.
// Passes nest (a hook that shows more objects), each holding its own copy.
template <class T>
class Scratch {
 public:
  Scratch() {
    if (!Pool().empty()) {
      items_ = std::move(Pool().back());
      Pool().pop_back();
    }
  }
  ~Scratch() {
    items_.clear();
    Pool().push_back(std::move(items_));
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::vector<T>& operator*() { return items_; }
  std::vector<T>* operator->() { return &items_; }

 private:
  static std::vector<std::vector<T>>& Pool() {
    static std::vector<std::vector<T>> pool;
    return pool;
  }
  std::vector<T> items_;
};


}  // namespace engine
