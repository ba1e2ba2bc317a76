#pragma once
// TweenManager: every tween of the runtime, stepped once per frame (an engine system of the
// Update phase, fed the frame's scaled time) in creation order. Free functions below make tweens.
//
// Adding a shortcut for a new target type is one inline function over the generic target tween.
// The getter and setter take the target; captureless lambdas cost nothing to store, the tween is
// killed with its target and never calls the setter after the target is freed:
//
//   inline tween::Tween DOFillAmount(Image* img, float end, float duration) {
//     return tween::To(img, [](Image* i) { return i->fillAmount(); },
//                      [](Image* i, float v) { i->SetFillAmount(v); }, end, duration);
//   }
//
// Value types: float, int, int64 (long), Vector3, Quaternion (slerp), Color. Integers round
// halves to even. Engine::Reset() drops every tween (each test starts clean).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenManager;

namespace detail {

enum class ValueType : uint8_t { None, Float, Int, Int64, Vector3, Quaternion, Color };

template <class V>
constexpr ValueType ValueTypeOf() {
  if constexpr (std::is_same_v<V, float>) return ValueType::Float;
  else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && sizeof(V) == 4) return ValueType::Int;
  else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && sizeof(V) == 8) return ValueType::Int64;
  else if constexpr (std::is_same_v<V, Vector3>) return ValueType::Vector3;
  else if constexpr (std::is_same_v<V, Quaternion>) return ValueType::Quaternion;
  else if constexpr (std::is_same_v<V, Color>) return ValueType::Color;
  else return ValueType::None;
}

enum Flags : uint16_t {
  kDead = 1 << 0,
  kPaused = 1 << 1,
  kCompleted = 1 << 2,
  kStarted = 1 << 3,
  kBackward = 1 << 4,  // yoyo, running back
  kYoyo = 1 << 5,
  kSnapping = 1 << 6,  // round written values to whole numbers
  kHasOnUpdate = 1 << 7,
  kKeep = 1 << 8,       // not removed on completion
  kFromFixed = 1 << 9,  // start value given, not read at start
  kOwnTarget = 1 << 10,  // the target is part of the tween's kind; SetTarget may not change it
  kHasLife = 1 << 11,    // bound to a target whose life the pass checks
  kExact = 1 << 12,      // too short for the pass's quick end test: always stepped exactly
};
// The ease sits in the top bits of the flags, keeping the record header at 16 bytes.
constexpr unsigned kEaseShift = 13;
constexpr uint16_t kEaseMask = 0xE000;
static_assert(static_cast<unsigned>(Ease::OutExpo) < 8);

struct Hot;
struct Cold;
/// Writes the value for eased progress `eased`; `target` is the bound object (alive) or null.
using ApplyFn = void (*)(TweenManager&, Hot&, Object* target, float eased);
using StartFn = void (*)(TweenManager&, Hot&, Cold&);
using FromFn = void* (*)(TweenManager&, Hot&);

/// What the per-frame pass reads: 32 bytes a tween, in one array in creation order. Payloads of
/// up to 16 bytes live here (a float tween's); up to 48 in a parallel array the pass reads only
/// for those kinds (a local move's); larger or non-trivial ones in Cold::ext.
struct alignas(32) Hot {
  static constexpr size_t kPayload = 16;
  double start;       // manager clock at which the current loop began (after the delay)
  float invDuration;  // 1 / Cold::duration, 0 for a zero-length tween
  uint16_t flags;     // Flags, and the ease in the top bits
  uint16_t kind;   // index into the kind table (the apply function)
  alignas(8) unsigned char payload[kPayload];

  Ease ease() const { return static_cast<Ease>(flags >> kEaseShift); }
  void SetEase(Ease e) {
    flags = static_cast<uint16_t>((flags & ~kEaseMask) | (static_cast<unsigned>(e) << kEaseShift));
  }
};
static_assert(sizeof(Hot) == 32 && std::is_trivially_copyable_v<Hot>);

struct alignas(16) Wide {
  static constexpr size_t kSize = 48;
  Wide() {}  // left uninitialised: only its kind's payload constructor writes it
  unsigned char bytes[kSize];
};

struct Kind {
  ApplyFn apply;
  bool wide;  // its payload is in the wide array
};
/// The index of a kind of tween, process-wide; the table grows, never shrinks.
uint16_t RegisterKind(ApplyFn apply, bool wide);

/// The rest of a tween, by slot; never moves while the slot is in use.
struct Cold {
  static constexpr size_t kExt = 128;
  uint32_t generation = 1;
  uint32_t hotIndex = 0;
  bool inUse = false;
  ValueType valueType = ValueType::None;
  int32_t loops = 1;
  int32_t loopsLeft = 0;  // loops after the current one; -1 for ever
  float delay = 0.f;
  float duration = 0.f;
  double pausedAt = 0.0;  // elapsed time when paused
  std::shared_ptr<engine::detail::Life> lifeOwner;
  Object* target = nullptr;
  StartFn start = nullptr;
  FromFn from = nullptr;
  void (*destroyExt)(void*) = nullptr;
  SmallFunction onUpdate;
  SmallFunction onComplete;
  SmallFunction getter;
  alignas(16) unsigned char ext[kExt];
};

template <class P>
inline constexpr bool kInlinePayload = sizeof(P) <= Hot::kPayload && alignof(P) <= 8 &&
                                       std::is_trivially_copyable_v<P>;
template <class P>
inline constexpr bool kWidePayload = !kInlinePayload<P> && sizeof(P) <= Wide::kSize && alignof(P) <= 16 &&
                                     std::is_trivially_copyable_v<P>;

// Interpolation; exact end values at e == 1 (and start values at e == 0).
inline float Lerp(float a, float b, float e, bool snap) {
  float v = e == 1.f ? b : a + (b - a) * e;
  return snap ? std::nearbyint(v) : v;
}
template <class I>
  requires std::is_integral_v<I>
inline I Lerp(I a, I b, float e, bool) {
  if (e == 1.f) return b;
  if (e == 0.f) return a;
  double v = std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * e);
  // OutBack overshoot can leave the type's range.
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double hi = sizeof(I) >= 8 ? 9223372036854774784.0 : static_cast<double>(std::numeric_limits<I>::max());
  return static_cast<I>(v < lo ? lo : (v > hi ? hi : v));
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float e, bool snap) {
  return {Lerp(a.x, b.x, e, snap), Lerp(a.y, b.y, e, snap), Lerp(a.z, b.z, e, snap)};
}
inline Color Lerp(const Color& a, const Color& b, float e, bool) {
  if (e == 1.f) return b;
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float e, bool) {
  if (e == 1.f) return b;
  if (e == 0.f) return a;
  return glm::slerp(a, b, e);  // unclamped, so OutBack overshoots the rotation too
}

template <class V, class S>
struct ValuePayload {
  V from;
  V to;
  S set;
};

}  // namespace detail

class TweenManager {
 public:
  static TweenManager& I();

  /// Steps every tween by `dt` seconds. The engine calls it once per frame; tests and benchmarks
  /// may call it directly. Tweens made during the pass start in the next one.
  void Update(float dt);

  /// Kills the tweens bound to `target`, or to its transform when it is a GameObject, or to its
  /// GameObject when it is a Transform. Returns how many.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  /// Live tweens (not killed), completed kept ones included.
  size_t ActiveCount() const;
  bool IsTweening(const Object* target) const;

  // Building blocks of the shortcuts.
  struct Spec {
    float duration = 0.f;
    const Object* target = nullptr;  // bound for its life and for Kill; kOwnTarget when set here
    detail::ApplyFn apply = nullptr;
    detail::StartFn start = nullptr;
    detail::FromFn from = nullptr;
    detail::ValueType valueType = detail::ValueType::None;
    Ease ease = kDefaultEase;
    uint16_t flags = 0;
  };
  struct Made {
    Tween handle;
    void* storage;  // where the caller constructs the payload, before making another tween
    detail::Cold* cold;
  };
  /// A new tween with room for a payload P.
  template <class P>
  Made Make(const Spec& spec);

  template <class P>
  P& PayloadOf(detail::Hot& h) {
    if constexpr (detail::kInlinePayload<P>) {
      return *std::launder(reinterpret_cast<P*>(h.payload));
    } else if constexpr (detail::kWidePayload<P>) {
      return *std::launder(reinterpret_cast<P*>(wide_[static_cast<size_t>(&h - hot_.data())].bytes));
    } else {
      uint32_t slot;
      std::memcpy(&slot, h.payload, sizeof slot);
      return *std::launder(reinterpret_cast<P*>(ColdOf(slot).ext));
    }
  }
  detail::Cold& ColdOf(uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  const detail::Cold& ColdOf(uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }

  // The handle's operations (see Tween).
  detail::Cold* Resolve(Tween t);
  const detail::Cold* Resolve(Tween t) const;
  detail::Hot& HotOf(const detail::Cold& c) { return HotAt(c.hotIndex); }
  const detail::Hot& HotOf(const detail::Cold& c) const { return HotAt(c.hotIndex); }
  /// May the tween's callbacks be replaced now? Not from inside one of its own callbacks.
  bool CallbacksFree(uint32_t slot) const { return running_ != slot; }
  void SetLoops(detail::Cold& c, int loops, LoopType type);
  void SetDelay(detail::Cold& c, float seconds);
  void SetTarget(detail::Cold& c, const Object* target);
  void Restart(detail::Cold& c, bool paused);
  void SetPaused(detail::Cold& c, bool paused);
  /// Seconds into the current loop; negative while the delay runs.
  double ElapsedOf(const detail::Cold& c) const;
  void KillOne(detail::Cold& c, bool complete);
  void WriteFrom(detail::Cold& c, const void* value, detail::ValueType type);

  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

 private:
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kNoSlot = ~0u;
  // The pass's quick test ends a loop at 99.9% of its float progress; below this length that
  // margin would be finer than the exact end test's tolerance.
  static constexpr float kQuickEndMin = 0.002f;

  detail::Hot& HotAt(size_t i) { return hot_[i]; }
  const detail::Hot& HotAt(size_t i) const { return hot_[i]; }
  /// The live target of the record at `i`, or null (none, or gone).
  Object* TargetAt(size_t i) const { return (HotAt(i).flags & detail::kHasLife) ? life_[i]->object : nullptr; }
  bool TargetGone(size_t i) const { return (HotAt(i).flags & detail::kHasLife) && !life_[i]->object; }
  detail::Hot& Append(uint32_t slot);
  void MoveRecord(size_t from, size_t to);
  void EnsureSystem();
  void Clear();
  uint32_t AllocSlot();
  void Release(uint32_t slot);
  void Step(size_t index);  // everything but the plain running case
  void Advance(size_t index);
  bool StartUp(size_t index);  // false when the tween died meanwhile
  void Finish(size_t index, bool backwardAtEnd);
  void CallUpdate(uint32_t slot);
  void Bind(detail::Cold& c, const Object* target);

  // The records, and by record index: the target's life (read only when kHasLife is set, so
  // value tweens never touch it), the slot (read off the common path), the wide payload.
  std::vector<detail::Hot> hot_;
  std::vector<engine::detail::Life*> life_;
  std::vector<uint32_t> slots_;
  std::vector<detail::Wide> wide_;
  std::vector<std::unique_ptr<detail::Cold[]>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;  // slots to release after the pass
  // Sum of the update times. Records hold when their loop began, so a pass only reads them.
  double now_ = 0.0;
  uint32_t slotCount_ = 0;
  uint32_t running_ = kNoSlot;  // slot whose callback is executing
  bool updating_ = false;
  bool everRegistered_ = false;
  std::weak_ptr<void> systemToken_;  // expires when Engine::Reset drops the system

  friend class Tween;
};

template <class P>
TweenManager::Made TweenManager::Make(const Spec& spec) {
  static_assert(detail::kInlinePayload<P> || detail::kWidePayload<P> ||
                    (sizeof(P) <= detail::Cold::kExt && alignof(P) <= 16),
                "tween payload too large: capture a pointer instead of values in the setter");
  // Each payload type is made with one apply function in practice; the lookup runs on a change.
  static detail::ApplyFn cachedApply = nullptr;
  static uint16_t cachedKind = 0;
  if (spec.apply != cachedApply) {
    cachedKind = detail::RegisterKind(spec.apply, detail::kWidePayload<P>);
    cachedApply = spec.apply;
  }
  EnsureSystem();
  uint32_t slot = AllocSlot();
  detail::Cold& c = ColdOf(slot);
  c.inUse = true;
  c.hotIndex = static_cast<uint32_t>(hot_.size());
  c.valueType = spec.valueType;
  c.loops = 1;
  c.loopsLeft = 0;
  c.delay = 0.f;
  c.start = spec.start;
  c.from = spec.from;
  detail::Hot& h = Append(slot);
  h.start = now_;
  c.duration = spec.duration > 0.f && std::isfinite(spec.duration) ? spec.duration : 0.f;
  h.invDuration = c.duration > 0.f ? 1.f / c.duration : 0.f;
  h.flags = spec.flags & ~(detail::kEaseMask | detail::kExact);
  if (c.duration < kQuickEndMin) h.flags |= detail::kExact;
  h.kind = cachedKind;
  h.SetEase(spec.ease);
  if (spec.target) {
    Bind(c, spec.target);
    h.flags |= detail::kOwnTarget;
  }
  void* storage;
  if constexpr (detail::kInlinePayload<P>) {
    storage = h.payload;
  } else if constexpr (detail::kWidePayload<P>) {
    storage = wide_.back().bytes;
  } else {
    std::memcpy(h.payload, &slot, sizeof slot);
    storage = c.ext;
    if constexpr (!std::is_trivially_destructible_v<P>)
      c.destroyExt = [](void* p) { std::launder(static_cast<P*>(p))->~P(); };
  }
  return {Tween(slot, c.generation), storage, &c};
}

namespace detail {

template <class P>
void* FromOf(TweenManager& m, Hot& h) {
  return &m.PayloadOf<P>(h).from;
}

// A setter that makes a tween may move the record it lives in: an inline setter is called from
// a copy.
template <class V, class S>
void ApplyValue(TweenManager& m, Hot& h, Object*, float e) {
  using P = ValuePayload<V, S>;
  auto& p = m.PayloadOf<P>(h);
  const V v = Lerp(p.from, p.to, e, (h.flags & kSnapping) != 0);
  if constexpr (kInlinePayload<P>) {
    S set = p.set;
    set(v);
  } else {
    p.set(v);
  }
}

template <class V, class TT, class S>
void ApplyTargetValue(TweenManager& m, Hot& h, Object* obj, float e) {
  using P = ValuePayload<V, S>;
  auto& p = m.PayloadOf<P>(h);
  const V v = Lerp(p.from, p.to, e, (h.flags & kSnapping) != 0);
  TT* target = static_cast<TT*>(obj);
  if constexpr (kInlinePayload<P>) {
    S set = p.set;
    set(target, v);
  } else {
    p.set(target, v);
  }
}

// The getter is user code and may make tweens, which can move the record: read into a local.
template <class V, class S>
void StartFromGetter(TweenManager& m, Hot&, Cold& c) {
  if (!c.getter) return;
  V v{};
  c.getter.Call(&v);
  m.PayloadOf<ValuePayload<V, S>>(m.HotOf(c)).from = v;
}

}  // namespace detail

/// Tweens the value behind `getter`/`setter` to `end` over `duration` seconds. No target: it
/// runs until it ends (bind one with SetTarget). The value type is the getter's result type.
template <class G, class S, class V = std::decay_t<std::invoke_result_t<G&>>>
Tween To(G&& getter, S&& setter, const std::type_identity_t<V>& end, float duration) {
  static_assert(detail::ValueTypeOf<V>() != detail::ValueType::None, "unsupported tween value type");
  using Set = std::decay_t<S>;
  using P = detail::ValuePayload<V, Set>;
  TweenManager& m = TweenManager::I();
  TweenManager::Spec spec;
  spec.duration = duration;
  spec.apply = &detail::ApplyValue<V, Set>;
  spec.start = &detail::StartFromGetter<V, Set>;
  spec.from = &detail::FromOf<P>;
  spec.valueType = detail::ValueTypeOf<V>();
  auto made = m.Make<P>(spec);
  ::new (made.storage) P{V{}, end, Set(std::forward<S>(setter))};
  made.cold->getter.template EmplaceGetter<V>(std::forward<G>(getter));
  return made.handle;
}

/// Tweens a value of `target` through getter(target) / setter(target, value). Bound to the
/// target: killed with it or by Kill(target). A null target gives an empty handle.
template <class TT, class G, class S, class V = std::decay_t<std::invoke_result_t<G&, TT*>>>
Tween To(TT* target, G&& getter, S&& setter, const std::type_identity_t<V>& end, float duration,
         bool snapping = false) {
  static_assert(std::is_base_of_v<Object, TT>, "a tween target is an engine::Object");
  static_assert(detail::ValueTypeOf<V>() != detail::ValueType::None, "unsupported tween value type");
  if (!target) return {};
  using Set = std::decay_t<S>;
  using P = detail::ValuePayload<V, Set>;
  TweenManager& m = TweenManager::I();
  TweenManager::Spec spec;
  spec.duration = duration;
  spec.target = target;
  spec.apply = &detail::ApplyTargetValue<V, TT, Set>;
  spec.start = &detail::StartFromGetter<V, Set>;
  spec.from = &detail::FromOf<P>;
  spec.valueType = detail::ValueTypeOf<V>();
  spec.flags = snapping ? detail::kSnapping : 0;
  auto made = m.Make<P>(spec);
  ::new (made.storage) P{V{}, end, Set(std::forward<S>(setter))};
  // Called only after the life check at start-up, so the raw pointer is live then.
  made.cold->getter.template EmplaceGetter<V>(
      [target, g = std::decay_t<G>(std::forward<G>(getter))]() mutable { return g(target); });
  return made.handle;
}

/// Calls `fn` after `delay` seconds of game time (on the next update for 0).
template <class F>
Tween DelayedCall(float delay, F&& fn);

/// Kill(target) / KillAll() of the manager.
inline int Kill(const Object* target, bool complete = false) { return TweenManager::I().Kill(target, complete); }
inline int KillAll(bool complete = false) { return TweenManager::I().KillAll(complete); }

// Tween's template members.

template <class F>
Tween Tween::OnUpdate(F&& f) const {
  TweenManager& m = TweenManager::I();
  detail::Cold* c = m.Resolve(*this);
  if (!c || !m.CallbacksFree(slot_)) return *this;
  bool set = true;
  if constexpr (std::is_constructible_v<bool, F&>) set = static_cast<bool>(f);
  detail::Hot& h = m.HotOf(*c);
  if (set) {
    c->onUpdate.EmplaceCall(std::forward<F>(f));
    h.flags |= detail::kHasOnUpdate;
  } else {
    c->onUpdate.Reset();
    h.flags &= ~detail::kHasOnUpdate;
  }
  return *this;
}

template <class F>
Tween Tween::OnComplete(F&& f) const {
  TweenManager& m = TweenManager::I();
  detail::Cold* c = m.Resolve(*this);
  if (!c || !m.CallbacksFree(slot_)) return *this;
  bool set = true;
  if constexpr (std::is_constructible_v<bool, F&>) set = static_cast<bool>(f);
  if (set)
    c->onComplete.EmplaceCall(std::forward<F>(f));
  else
    c->onComplete.Reset();
  return *this;
}

template <class V>
Tween Tween::Restart(const V& from) const {
  TweenManager& m = TweenManager::I();
  detail::Cold* c = m.Resolve(*this);
  if (!c) return *this;
  using D = std::decay_t<V>;
  if constexpr (std::is_arithmetic_v<D>) {
    // A literal's type need not match the tween's number type.
    switch (c->valueType) {
      case detail::ValueType::Float: {
        float v = static_cast<float>(from);
        m.WriteFrom(*c, &v, c->valueType);
        break;
      }
      case detail::ValueType::Int: {
        int32_t v = static_cast<int32_t>(from);
        m.WriteFrom(*c, &v, c->valueType);
        break;
      }
      case detail::ValueType::Int64: {
        int64_t v = static_cast<int64_t>(from);
        m.WriteFrom(*c, &v, c->valueType);
        break;
      }
      default:
        return *this;
    }
  } else {
    if (detail::ValueTypeOf<D>() != c->valueType) return *this;
    m.WriteFrom(*c, &from, c->valueType);
  }
  m.Restart(*c, false);
  return *this;
}

template <class F>
Tween DelayedCall(float delay, F&& fn) {
  TweenManager::Spec spec;
  spec.apply = [](TweenManager&, detail::Hot&, Object*, float) {};
  struct None {};
  Tween t = TweenManager::I().Make<None>(spec).handle;
  return t.SetDelay(delay).OnComplete(std::forward<F>(fn));
}

}  // namespace engine::tween
