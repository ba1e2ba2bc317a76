/*
 * Steps tweens in creation order and owns their storage: parallel arrays (hot_, life_, slots_,
 * wide_) that share one index, plus a Cold block per slot that stays at a fixed address. A
 * record's slots_ entry and its Cold's hotIndex point at each other, so code that moves a record
 * must update both. Update handles the plain running case inline and passes the rest to Step,
 * which leads to Advance, StartUp and Finish. Killing only sets a flag; a later pass closes the
 * gap and releases the slot. Setters, getters and callbacks may create tweens and so reallocate
 * the arrays, which invalidates record references.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"

namespace engine::tween {

using detail::Cold;
using detail::Hot;

namespace {

// Frame times are floats summed in doubles: 30 frames of 1/60 s must end a 0.5 s tween.
constexpr double kEps = 1e-6;

// WriteFrom copies this many bytes into a payload's start value, so each size must equal that of
// the C++ type ValueTypeOf maps to the enumerator. None yields 0.
size_t ValueSize(detail::ValueType t) {
  switch (t) {
    case detail::ValueType::Float:
    case detail::ValueType::Int:
      return 4;
    case detail::ValueType::Int64:
      return 8;
    case detail::ValueType::Vector3:
      return sizeof(Vector3);
    case detail::ValueType::Quaternion:
      return sizeof(Quaternion);
    case detail::ValueType::Color:
      return sizeof(Color);
    case detail::ValueType::None:
      break;
  }
  return 0;
}

// The keys that Kill(target) matches: the object, and its transform or GameObject.
struct KillKeys {
  const Object* a;
  const Object* b = nullptr;
  explicit KillKeys(const Object* o) : a(o) {
    if (auto* go = dynamic_cast<const GameObject*>(o))
      b = go->transform();
    else if (auto* tr = dynamic_cast<const Transform*>(o))
      b = tr->gameObject();
  }
  // The null check matters because b stays null for an object that is neither a GameObject nor a
  // Transform; without it, every tween with no target would match.
  bool Match(const Object* t) const { return t && (t == a || t == b); }
};

}  // namespace

namespace detail {

namespace {
// A fixed table, so the pass indexes it at a constant address and it never moves under a call
// out; only the pages of kinds in use are ever touched.
constexpr size_t kMaxKinds = size_t{1} << 16;
Kind g_kinds[kMaxKinds];
size_t g_kindCount = 0;
}  // namespace

// Looks for the same function and payload placement first, so repeated registration returns the
// same index and does not use up the table. Indices run from 0 to 65535, which just fits the
// record's 16-bit kind.
uint16_t RegisterKind(ApplyFn apply, bool wide) {
  for (size_t i = 0; i < g_kindCount; ++i)
    if (g_kinds[i].apply == apply && g_kinds[i].wide == wide) return static_cast<uint16_t>(i);
  if (g_kindCount == kMaxKinds) {
    Log::Error("tween: too many tween kinds");
    std::abort();
  }
  g_kinds[g_kindCount] = {apply, wide};
  return static_cast<uint16_t>(g_kindCount++);
}

}  // namespace detail

TweenManager& TweenManager::I() {
  static TweenManager instance;
  return instance;
}

// Tweens still alive at exit own captured state (callbacks, setters): free it like a kill would.
TweenManager::~TweenManager() { Clear(); }

// The token's only lasting owner is the registered lambda, so when the engine drops its systems
// the weak pointer expires and the next tween made registers again.
void TweenManager::EnsureSystem() {
  if (!systemToken_.expired()) return;
  if (everRegistered_ && !updating_) Clear();  // the engine was reset: a fresh runtime
  auto token = std::make_shared<char>('\0');
  systemToken_ = token;
  Engine::AddSystem(FramePhase::Update, [token] { TweenManager::I().Update(Time::deltaTime()); });
  everRegistered_ = true;
}

Hot& TweenManager::Append(uint32_t slot) {
  Hot& h = hot_.emplace_back();
  life_.push_back(nullptr);
  slots_.push_back(slot);
  wide_.emplace_back();
  return h;
}

// Leaves the source record as it was; the caller overwrites or truncates it later. The wide
// payload is copied only for kinds that use it, since for others those bytes are uninitialised.
void TweenManager::MoveRecord(size_t from, size_t to) {
  hot_[to] = hot_[from];
  life_[to] = life_[from];
  slots_[to] = slots_[from];
  if (detail::g_kinds[hot_[to].kind].wide) wide_[to] = wide_[from];
  ColdOf(slots_[to]).hotIndex = static_cast<uint32_t>(to);
}

void TweenManager::Clear() {
  std::vector<uint32_t> slots;
  // The slot list is taken out and the arrays emptied before any release, because Release runs
  // destructors of captured objects that may call back into the manager.
  slots.swap(slots_);
  hot_.clear();
  life_.clear();
  wide_.clear();
  for (uint32_t s : slots) Release(s);
  now_ = 0.0;
}

// Reuses the most recently freed slot, else takes a new one. Storage grows in chunks of 256 so
// existing Cold blocks never move: slot 300 is entry 44 of chunk 1.
uint32_t TweenManager::AllocSlot() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  if (slotCount_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Cold[]>(kChunkSize));
  return slotCount_++;
}

void TweenManager::Release(uint32_t slot) {
  Cold& c = ColdOf(slot);
  c.inUse = false;
  // Raising the generation makes old handles to this slot fail in Resolve. Zero is skipped on
  // wrap-around because it marks an empty handle.
  if (++c.generation == 0) c.generation = 1;
  // Captured objects' destructors run here and may touch the manager: the slot is already stale.
  c.onUpdate.Reset();
  c.onComplete.Reset();
  c.getter.Reset();
  if (c.destroyExt) {
    auto destroy = c.destroyExt;
    // Cleared before the call so that the payload is destroyed once and the slot's next user does
    // not inherit the destructor.
    c.destroyExt = nullptr;
    destroy(c.ext);
  }
  c.lifeOwner.reset();
  c.target = nullptr;
  // Comes last, so a destructor above that makes a tween cannot be given this half-cleared slot.
  free_.push_back(slot);
}

// The pass reads the raw pointer in life_, which stays valid because lifeOwner shares ownership of
// the Life block. Needs hotIndex to be set already.
void TweenManager::Bind(Cold& c, const Object* target) {
  c.lifeOwner = target->life();
  c.target = const_cast<Object*>(target);
  life_[c.hotIndex] = c.lifeOwner.get();
  HotOf(c).flags |= detail::kHasLife;
}

Cold* TweenManager::Resolve(Tween t) {
  // The slot is checked against slotCount_ before ColdOf, which would otherwise index a chunk that
  // may not exist.
  if (t.generation_ == 0 || t.slot_ >= slotCount_) return nullptr;
  Cold& c = ColdOf(t.slot_);
  if (!c.inUse || c.generation != t.generation_) return nullptr;
  Hot& h = HotOf(c);
  if (c.lifeOwner && !c.lifeOwner->object) h.flags |= detail::kDead;  // its target is gone
  if (h.flags & detail::kDead) return nullptr;
  return &c;
}

// The cast is needed because a lookup can write: it flags a tween whose target is gone as dead.
const Cold* TweenManager::Resolve(Tween t) const { return const_cast<TweenManager*>(this)->Resolve(t); }

void TweenManager::Update(float dt) {
  // A setter or callback that calls Update during a pass is ignored; a nested pass would compact
  // the arrays under the outer one.
  if (updating_) return;
  if (everRegistered_ && systemToken_.expired()) Clear();
  updating_ = true;
  now_ += dt;
  const double now = now_;
  // Tweens appended during the pass lie at n and beyond, so the first loop does not step them.
  const size_t n = hot_.size();
  size_t w = 0;
  // One pass steps the tweens and closes the gaps left by dead ones, keeping creation order.
  // User code may add tweens (appended past n), register kinds or kill any: records and the
  // kind table are re-read after every call out.
  constexpr uint16_t kRunMask = detail::kDead | detail::kPaused | detail::kCompleted | detail::kStarted |
                                 detail::kExact;
  for (size_t i = 0; i < n; ++i) {
    const Hot* h = &hot_[i];
    const uint16_t f = h->flags;
    // The plain case, inline: started, running, target alive, well inside the current loop.
    // The last 0.1% of a loop, and everything else, take the exact path.
    Object* target = nullptr;
    bool plain = (f & (kRunMask | detail::kHasLife)) == detail::kStarted;  // a value tween
    if (!plain && (f & kRunMask) == detail::kStarted && (f & detail::kHasLife)) {
      target = life_[i]->object;
      plain = target != nullptr;
    }
    float t = 0.f;
    if (plain) {
      // For a 2 s tween invDuration is 0.5, so 0.5 s into the loop t is 0.25, or 0.75 after the
      // flip below when running backward.
      t = static_cast<float>(now - h->start) * h->invDuration;
      plain = t < 0.999f;
    }
    if (plain) {
      t = std::max(t, 0.f);  // negative while a restarted tween waits for its delay
      if (f & detail::kBackward) t = 1.f - t;
      detail::g_kinds[h->kind].apply(*this, hot_[i], target, Evaluate(h->ease(), t));
      if ((f & detail::kHasOnUpdate) && !(hot_[i].flags & detail::kDead)) CallUpdate(slots_[i]);
    } else if (!(f & detail::kDead)) {
      Step(i);
    }
    // Read again from the array, since the calls above may have killed this tween or reallocated
    // hot_.
    if (hot_[i].flags & detail::kDead) {
      dead_.push_back(slots_[i]);
      continue;
    }
    if (w != i) MoveRecord(i, w);
    ++w;
  }
  // Tweens made during the pass are only slid down over the gaps. With n = 4, one dead and one
  // added, the new record moves from index 4 to 3.
  for (size_t i = n; i < hot_.size(); ++i) {
    if (hot_[i].flags & detail::kDead) {
      dead_.push_back(slots_[i]);
      continue;
    }
    if (w != i) MoveRecord(i, w);
    ++w;
  }
  hot_.resize(w);
  life_.resize(w);
  slots_.resize(w);
  wide_.resize(w);
  updating_ = false;
  if (!dead_.empty()) {
    std::vector<uint32_t> dead;
    // Releasing runs user destructors, so the loop walks a local list that nothing else can
    // change.
    dead.swap(dead_);
    for (uint32_t s : dead) Release(s);
    dead.clear();
    if (dead_.empty()) dead_.swap(dead);  // keep the capacity
  }
}

void TweenManager::Step(size_t i) {
  Hot& h = HotAt(i);
  if (TargetGone(i)) {
    h.flags |= detail::kDead;  // its target is gone
    return;
  }
  if (h.flags & (detail::kPaused | detail::kCompleted)) return;
  // The tolerance lets a delay end on the intended frame when the summed frame times fall a hair
  // short.
  if (now_ - h.start >= -kEps) {
    Advance(i);
  } else if (h.flags & detail::kStarted) {
    // Restarted and waiting for its delay again: it shows its start meanwhile.
    const uint32_t slot = slots_[i];
    const bool onUpdate = (h.flags & detail::kHasOnUpdate) != 0;
    detail::g_kinds[h.kind].apply(*this, h, TargetAt(i), Evaluate(h.ease(), (h.flags & detail::kBackward) ? 1.f : 0.f));
    if (onUpdate && !(HotAt(i).flags & detail::kDead)) CallUpdate(slot);
  }  // else still in its first delay
}

bool TweenManager::StartUp(size_t index) {
  Hot& h = HotAt(index);
  h.flags |= detail::kStarted;
  // The tolerance in Step, or completion by KillOne during the delay, can get here before the
  // start time; moving it to now keeps elapsed time from being negative.
  if (h.start > now_) h.start = now_;
  // A start value written by WriteFrom must not be overwritten by the getter.
  if (h.flags & detail::kFromFixed) return true;
  uint32_t slot = slots_[index];
  Cold& c = ColdOf(slot);
  if (c.start) {
    // The previous slot is saved because these calls nest: a callback may complete another tween,
    // which runs that tween's getter.
    uint32_t prev = running_;
    running_ = slot;
    c.start(*this, h, c);
    running_ = prev;
  }
  return !(HotAt(index).flags & detail::kDead);
}

void TweenManager::CallUpdate(uint32_t slot) {
  uint32_t prev = running_;
  running_ = slot;
  ColdOf(slot).onUpdate.Call();
  running_ = prev;
}

void TweenManager::Advance(size_t i) {
  if (!(HotAt(i).flags & detail::kStarted) && !StartUp(i)) return;
  Hot& h = HotAt(i);
  const double d = ColdOf(slots_[i]).duration;
  double el = now_ - h.start;
  if (el >= d - kEps) {
    bool backward = (h.flags & detail::kBackward) != 0;
    const bool yoyo = (h.flags & detail::kYoyo) != 0;
    if (d <= 0.0) {  // zero length: loops would never end, so it simply completes
      Finish(i, backward);
      return;
    }
    int32_t& loopsLeft = ColdOf(slots_[i]).loopsLeft;
    const double k = std::floor((el + kEps) / d);  // loop ends passed, >= 1
    // With 3 loops of 0.5 s, loopsLeft starts at 2. At 1.2 s elapsed k is 2, so the last loop
    // continues from 0.2 s; at 1.6 s k is 3 and the tween finishes.
    if (loopsLeft >= 0 && k > loopsLeft) {
      // Each remaining loop flips a yoyo, so an odd number reverses the final direction: with 2
      // loops, loopsLeft is 1 and the tween ends at its start value.
      if (yoyo && (loopsLeft & 1)) backward = !backward;
      Finish(i, backward);
      return;
    }
    if (loopsLeft > 0) loopsLeft -= static_cast<int32_t>(k);
    // Clamped because the tolerance can count a loop as ended slightly early, leaving a tiny
    // negative remainder.
    el = std::max(0.0, el - k * d);
    h.start = now_ - el;
    if (yoyo && std::fmod(k, 2.0) != 0.0) h.flags ^= detail::kBackward;
  }
  const float t = std::clamp(static_cast<float>(el / d), 0.f, 1.f);
  const uint32_t slot = slots_[i];
  const bool onUpdate = (h.flags & detail::kHasOnUpdate) != 0;
  detail::g_kinds[h.kind].apply(*this, h, TargetAt(i),
                                Evaluate(h.ease(), (h.flags & detail::kBackward) ? 1.f - t : t));
  if (onUpdate && !(HotAt(i).flags & detail::kDead)) CallUpdate(slot);
}

void TweenManager::Finish(size_t i, bool backwardAtEnd) {
  Hot* h = &HotAt(i);
  const uint32_t slot = slots_[i];
  // Passes 0 or 1 directly instead of an eased value, so Lerp returns the exact start or end
  // value.
  detail::g_kinds[h->kind].apply(*this, *h, TargetAt(i), backwardAtEnd ? 0.f : 1.f);
  h = &HotAt(i);
  if (h->flags & detail::kDead) return;  // killed by its own setter
  if (h->flags & detail::kHasOnUpdate) {
    CallUpdate(slot);
    h = &HotAt(i);
    if (h->flags & detail::kDead) return;
  }
  // Set before onComplete runs, so a kept tween can be restarted from its own callback, while a
  // tween that is not kept no longer resolves there.
  h->flags |= (h->flags & detail::kKeep) ? detail::kCompleted : detail::kDead;
  Cold& c = ColdOf(slot);
  if (c.onComplete) {
    uint32_t prev = running_;
    running_ = slot;
    c.onComplete.Call();
    running_ = prev;
  }
}

void TweenManager::SetLoops(Cold& c, int loops, LoopType type) {
  // Negative counts mean endless and 0 is treated as 1. The remaining count is reset too, whatever
  // loops have already run.
  c.loops = loops < 0 ? -1 : std::max(loops, 1);
  c.loopsLeft = c.loops < 0 ? -1 : c.loops - 1;
  Hot& h = HotOf(c);
  if (type == LoopType::Yoyo)
    h.flags |= detail::kYoyo;
  else
    h.flags &= ~(detail::kYoyo | detail::kBackward);
}

void TweenManager::SetDelay(Cold& c, float seconds) {
  // NaN fails the comparison, so NaN, infinite and negative delays all become 0.
  const float delay = seconds > 0.f && std::isfinite(seconds) ? seconds : 0.f;
  Hot& h = HotOf(c);
  // Only the difference from the old delay is applied: a start of 11 with delay 1 becomes 13 with
  // delay 3. Once started, the new delay is just stored for the next Restart.
  if (!(h.flags & detail::kStarted)) {
    if (h.flags & detail::kPaused)
      c.pausedAt -= delay - c.delay;
    else
      h.start += delay - c.delay;  // counted from when the tween was made
  }
  c.delay = delay;
}

void TweenManager::SetTarget(Cold& c, const Object* target) {
  Hot& h = HotOf(c);
  // The setter of such a tween casts the target to a fixed type, so another object could not be
  // put in its place.
  if (h.flags & detail::kOwnTarget) return;
  if (target) {
    Bind(c, target);
  } else {
    c.lifeOwner.reset();
    c.target = nullptr;
    life_[c.hotIndex] = nullptr;
    h.flags &= ~detail::kHasLife;
  }
}

void TweenManager::WriteFrom(Cold& c, const void* value, detail::ValueType type) {
  // A mismatched type would copy the wrong number of bytes, and a tween without a value has no
  // from function.
  if (type != c.valueType || !c.from) return;
  Hot& h = HotOf(c);
  std::memcpy(c.from(*this, h), value, ValueSize(type));
  h.flags |= detail::kFromFixed;
}

void TweenManager::Restart(Cold& c, bool paused) {
  Hot& h = HotOf(c);
  h.start = now_ + c.delay;
  // Negative elapsed time means delay still to run, so a tween restarted as paused waits its full
  // delay after it is resumed.
  c.pausedAt = -static_cast<double>(c.delay);
  c.loopsLeft = c.loops < 0 ? -1 : c.loops - 1;
  h.flags &= ~(detail::kCompleted | detail::kBackward | detail::kPaused);
  if (paused) h.flags |= detail::kPaused;
  // Until the start value has been read or given, the payload holds only a default value, which
  // must not be written to the target.
  const bool known = (h.flags & (detail::kStarted | detail::kFromFixed)) != 0;
  if (known && !TargetGone(c.hotIndex)) {
    uint32_t prev = running_;
    running_ = slots_[c.hotIndex];
    detail::g_kinds[h.kind].apply(*this, h, TargetAt(c.hotIndex), 0.f);
    running_ = prev;
  }
}

void TweenManager::SetPaused(Cold& c, bool paused) {
  Hot& h = HotOf(c);
  if (paused == ((h.flags & detail::kPaused) != 0) || (h.flags & detail::kCompleted)) return;
  if (paused) {
    c.pausedAt = now_ - h.start;
    h.flags |= detail::kPaused;
  } else {
    // Moves the start forward by the length of the pause: started at 3, paused at 5 and resumed at
    // 9, the loop start becomes 7.
    h.start = now_ - c.pausedAt;
    h.flags &= ~detail::kPaused;
  }
}

double TweenManager::ElapsedOf(const Cold& c) const {
  const Hot& h = HotOf(c);
  if (h.flags & detail::kCompleted) return c.duration;
  if (h.flags & detail::kPaused) return c.pausedAt;
  return now_ - h.start;
}

void TweenManager::KillOne(Cold& c, bool complete) {
  const size_t i = c.hotIndex;
  Hot* h = &HotAt(i);
  if (h->flags & detail::kDead) return;
  if (complete && !(h->flags & detail::kCompleted) && !TargetGone(i)) {
    // Ends where the last loop ends, without the callbacks.
    if ((h->flags & detail::kStarted) || StartUp(i)) {
      h = &HotAt(i);
      bool backward = (h->flags & detail::kBackward) != 0;
      // An endless yoyo has loopsLeft at -1 and so ends where its current loop ends.
      if ((h->flags & detail::kYoyo) && c.loopsLeft > 0 && (c.loopsLeft & 1)) backward = !backward;
      uint32_t prev = running_;
      running_ = slots_[i];
      detail::g_kinds[h->kind].apply(*this, *h, TargetAt(i), backward ? 0.f : 1.f);
      running_ = prev;
      h = &HotAt(i);
    }
  }
  h->flags |= detail::kDead;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  KillKeys keys(target);
  int killed = 0;
  // Fixed up front, so tweens made by setters while completing are not killed by this call.
  const size_t n = hot_.size();
  for (size_t i = 0; i < n; ++i) {
    const Hot& h = HotAt(i);
    // Tweens of a freed target are skipped because their stored address is stale and may since
    // belong to a new object.
    if ((h.flags & detail::kDead) || TargetGone(i)) continue;
    Cold& c = ColdOf(slots_[i]);
    if (!keys.Match(c.target)) continue;
    KillOne(c, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const size_t n = hot_.size();
  for (size_t i = 0; i < n; ++i) {
    if (HotAt(i).flags & detail::kDead) continue;
    KillOne(ColdOf(slots_[i]), complete);
    ++killed;
  }
  return killed;
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  // A tween whose target has gone still counts until a step or a handle lookup flags it dead.
  for (size_t i = 0; i < hot_.size(); ++i)
    if (!(HotAt(i).flags & detail::kDead)) ++count;
  return count;
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  KillKeys keys(target);
  for (size_t i = 0; i < hot_.size(); ++i) {
    const Hot& h = HotAt(i);
    // Completed tweens that are kept do not count, but paused and delayed ones do.
    if (h.flags & (detail::kDead | detail::kCompleted)) continue;
    if (TargetGone(i)) continue;
    if (keys.Match(ColdOf(slots_[i]).target)) return true;
  }
  return false;
}

}  // namespace engine::tween
