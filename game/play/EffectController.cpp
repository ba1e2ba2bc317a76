/*
 * Keeps a pool of reusable effect objects for each kind and plays effects from it. Awake fills the
 * pools from the authored entries; PlayEffect then takes the first inactive member, or adds a copy
 * when all are busy, and Show places it and starts the timer that hides it. Being active is the
 * only mark of a busy member, so hiding one is what returns it to the pool.
 */
#include "game/play/EffectController.h"

#include <string>

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"

namespace game {

void EffectController::Awake() {
  Singleton<EffectController>::Awake();
  if (!IsInstance()) return;
  BuildPools();
}

// The copy becomes a child of this controller. Null means no usable copy was made; an object
// lacking the component is destroyed first, so none is left behind.
EffectObject* EffectController::Copy(const EffectObject& original) {
  engine::GameObject* go = engine::Instantiate(original.gameObject(), transform());
  if (!go) return nullptr;
  auto* copy = go->GetComponent<EffectObject>();
  if (!copy) {
    engine::Log::Error("BUG: effect copy of " + original.gameObject()->name() + " has no EffectObject");
    engine::Object::Destroy(go);
  }
  return copy;
}

void EffectController::BuildPools() {
  for (const auto& ref : _effects) {
    EffectObject* entry = ref.Get();
    if (!entry) continue;
    auto found = _mapper.find(entry->Type());
    // Only the first entry of a kind joins the pool itself; later entries add copies only.
    if (found == _mapper.end()) found = _mapper.emplace(entry->Type(), std::vector<engine::Ref<EffectObject>>{entry}).first;
    // Starts at 1 because the entry itself counts: a count of 4 adds three copies.
    for (int i = 1; i < entry->CountInit(); ++i) {
      EffectObject* copy = Copy(*entry);
      if (!copy) break;
      // A copy left active would look busy to PlayEffect and never be picked.
      copy->Hide();
      found->second.emplace_back(copy);
    }
  }
}

engine::GameObject* EffectController::Show(EffectObject& member, engine::Vector3 pos, engine::Vector3 rot, float time) {
  member.ActionEffect(pos, rot);
  // The coroutine holds a Ref, not a pointer, so it can check that the effect still exists when
  // the wait ends.
  if (time != 0.f) StartCoroutine(WatingHideEffect(engine::Ref<EffectObject>(&member), time));
  return member.gameObject();
}

engine::GameObject* EffectController::PlayEffect(TypeEffect type, engine::Vector3 pos, engine::Vector3 rot, float time) {
  auto found = _mapper.find(type);
  if (found == _mapper.end()) {
    engine::Log::Error("No effect entry for " + ToString(type));
    return nullptr;
  }
  auto& pool = found->second;
  EffectObject* original = nullptr;
  for (const auto& ref : pool) {
    EffectObject* member = ref.Get();
    if (!member) continue;  // destroyed by someone else: skipped, never reused
    // The first living member is remembered as the source for a copy in case none is free.
    if (!original) original = member;
    if (!member->getAction()) return Show(*member, pos, rot, time);
  }
  engine::Log::Warning("PLEASE ADD MORE POOL: " + ToString(type));
  if (!original) {
    engine::Log::Error("No effect entry left for " + ToString(type));
    return nullptr;
  }
  EffectObject* copy = Copy(*original);
  if (!copy) return nullptr;
  copy->Hide();
  pool.emplace_back(copy);
  return Show(*copy, pos, rot, time);
}

engine::GameObject* EffectController::PlayEffect(TypeEffect type, engine::Vector3 pos, engine::Quaternion rot, float time) {
  return PlayEffect(type, pos, engine::quat::ToEuler(rot), time);
}

engine::Routine EffectController::WatingHideEffect(engine::Ref<EffectObject> obj, float time) {
  co_await engine::WaitForSeconds(time);
  if (obj) obj->Hide();
}

// Counts entries, including those whose object was destroyed, since PlayEffect skips them without
// removing them.
int EffectController::PoolSize(TypeEffect type) const {
  auto found = _mapper.find(type);
  return found == _mapper.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace game
