/*
 * Keeps one list of unwritten poses and writes them on request. WriteOrDefer adds entries through
 * Defer, and SettleAll or SettleFor removes an entry before calling its settle function. The
 * entries hold raw pointers, so a component must call Forget before it dies.
 */
#include "game/play/SceneryPose.h"

#include <algorithm>

#include "engine/backend/App.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

std::vector<SceneryPose::Pending>& SceneryPose::pending() {
  static std::vector<Pending> list;
  return list;
}

bool SceneryPose::Deferred() { return deferred_ ? *deferred_ : engine::App::config().headless; }

void SceneryPose::SetDeferred(std::optional<bool> deferred) {
  // Poses put off under the old setting are written before it changes, so none is left waiting
  // once deferral is off.
  SettleAll();
  deferred_ = deferred;
}

void SceneryPose::Defer(engine::Component* c, Settle settle) {
  ++deferrals_;
  pending().push_back({c, c->transform(), settle});
}

void SceneryPose::Forget(const engine::Component* c) {
  auto& list = pending();
  list.erase(std::remove_if(list.begin(), list.end(), [c](const Pending& p) { return p.component == c; }),
             list.end());
}

void SceneryPose::SettleAll() {
  // Taken out first: a settle may not add to the list it is walking.
  std::vector<Pending> list;
  list.swap(pending());
  for (const Pending& p : list) p.settle(p.component, false);
  list.clear();
  if (pending().empty()) pending().swap(list);  // keep the capacity
}

void SceneryPose::SettleFor(const engine::Transform* t, bool everyFrame) {
  auto& list = pending();
  if (!t || list.empty()) return;
  // The chain from t up, once (a follower asks every frame); deeper than this, asked per pose.
  constexpr int kChain = 8;
  const engine::Transform* chain[kChain];
  int depth = 0;
  bool deeper = false;
  for (const engine::Transform* a = t; a; a = a->parent()) {
    if (depth == kChain) {
      deeper = true;
      break;
    }
    chain[depth++] = a;
  }
  for (size_t i = 0; i < list.size();) {
    const engine::Transform* own = list[i].transform;
    bool above = std::find(chain, chain + depth, own) != chain + depth || (deeper && t->IsChildOf(own));
    if (above) {
      // Copied because the erase invalidates the element, and erased first so the settle call
      // finds the entry already gone. The index stays put, since the next entry has moved into
      // this slot.
      const Pending p = list[i];
      list.erase(list.begin() + static_cast<long>(i));
      p.settle(p.component, everyFrame);
    } else {
      ++i;
    }
  }
}

}  // namespace game
