#pragma once
// UIEvent: an ordered list of listeners (a button's clicks, a paged view's page changes).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener fn) { return Add(nullptr, std::move(fn)); }
  /// A listener that is skipped (and dropped) once `owner` is destroyed: the usual way to bind a
  /// handler of another component without leaving a dangling capture behind.
  int AddListener(const Object* owner, Listener fn) { return Add(owner, std::move(fn)); }
  void RemoveListener(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; }),
                   entries_.end());
  }
  void RemoveAllListeners() { entries_.clear(); }
  size_t listenerCount() const { return entries_.size(); }

  /// Calls every listener in the order added. A listener may add or remove listeners, or destroy
  /// the object that owns this event: the call runs over a copy.
  void Invoke(Args... args) {
    auto copy = entries_;
    bool stale = false;
    for (auto& e : copy) {
      if (e.owned) {
        auto life = e.owner.lock();
        if (!life || !life->object) {
          stale = true;
          continue;
        }
      }
      e.fn(args...);
    }
    if (stale) Prune();
  }

 private:
  struct Entry {
    int id;
    bool owned;
    std::weak_ptr<engine::detail::Life> owner;
    Listener fn;
  };
  int Add(const Object* owner, Listener fn) {
    Entry e{next_++, owner != nullptr, {}, std::move(fn)};
    if (owner) e.owner = owner->life();
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  void Prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) {
                                    if (!e.owned) return false;
                                    auto l = e.owner.lock();
                                    return !l || !l->object;
                                  }),
                   entries_.end());
  }
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace engine::ui
