// Tween manager costs: update time per active tween (float value tweens, local moves), heap
// allocations per tween started once the pools are warm, and the same float workload driven by
// tweeny for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

// Every allocation of the process is counted; the allocation benchmark reads the difference.
// (GCC cannot see that this new and delete pair malloc with free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
uint64_t g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using namespace engine::tween;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLong = 1e6f;  // tweens stay active for the whole run

void Fresh() {
  Engine::Reset();
  KillAll();
  TweenManager::I().Update(0.f);
}

void PerTweenCounter(benchmark::State& state, int64_t tweens) {
  state.counters["per_tween"] =
      benchmark::Counter(static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// On a shared machine the fastest repetition is the least disturbed one.
double Min(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// The floor set by memory: one 64-byte record read and written per tween (the old record size).
void BM_MemoryFloor(benchmark::State& state) {
  struct alignas(64) Record {
    double a;
    float b;
    unsigned char rest[52];
  };
  std::vector<Record> records(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (Record& r : records) r.a += r.b;
    benchmark::DoNotOptimize(records.data());
  }
  PerTweenCounter(state, state.range(0));
}
BENCHMARK(BM_MemoryFloor)->Arg(10'000)->Arg(100'000)->ComputeStatistics("min", Min);

void BM_FloatUpdate(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Fresh();
  std::vector<float> values(n, 0.f);
  for (size_t i = 0; i < n; ++i) {
    float* p = &values[i];
    To([p] { return *p; }, [p](float v) { *p = v; }, 1.f, kLong);
  }
  TweenManager& m = TweenManager::I();
  for (auto _ : state) {
    m.Update(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  PerTweenCounter(state, state.range(0));
  Fresh();
}
BENCHMARK(BM_FloatUpdate)->Arg(10'000)->Arg(100'000)->ComputeStatistics("min", Min);

void BM_TweenyFloatUpdate(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(n);
  for (size_t i = 0; i < n; ++i)
    tweens.push_back(tweeny::from(0.f).to(1.f).during(1'000'000'000).via(tweeny::easing::quadraticOut));
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) values[i] = tweens[i].step(16);
    benchmark::DoNotOptimize(values.data());
  }
  PerTweenCounter(state, state.range(0));
}
BENCHMARK(BM_TweenyFloatUpdate)->Arg(10'000)->Arg(100'000)->ComputeStatistics("min", Min);

void BM_LocalMoveUpdate(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Fresh();
  for (size_t i = 0; i < n; ++i) DOLocalMove(GameObject::Create("t")->transform(), {1, 2, 3}, kLong);
  TweenManager& m = TweenManager::I();
  for (auto _ : state) m.Update(kFrame);
  PerTweenCounter(state, state.range(0));
  Fresh();
}
BENCHMARK(BM_LocalMoveUpdate)->Arg(10'000)->Arg(100'000)->ComputeStatistics("min", Min);

// Starts a batch of every shortcut kind, then completes them all; after the first rounds the
// slots, records and lists are reused, so a start should allocate nothing.
void BM_StartAllocations(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Fresh();
  std::vector<Transform*> targets;
  for (size_t i = 0; i < n; ++i) targets.push_back(GameObject::Create("t")->transform());
  std::vector<float> values(n, 0.f);
  TweenManager& m = TweenManager::I();
  int fired = 0;
  auto round = [&] {
    for (size_t i = 0; i < n; ++i) {
      Transform* t = targets[i];
      float* p = &values[i];
      DOLocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([&fired] { ++fired; });
      DOMove(t, {0, 1, 0}, 0.5f);
      DOScale(t, 2.f, 0.5f);
      DORotateQuaternion(t, quat::LookRotation({1, 0, 1}), 0.5f);
      DOLocalJump(t, {0, 0, 1}, 0.5f, 1, 0.5f);
      DOShakePosition(t, 0.25f, 7.5f, 100, 90.f, false, true);
      DOShakeRotation(t, 0.25f, 90.f);
      To([p] { return *p; }, [p](float v) { *p = v; }, 1.f, 0.25f).OnUpdate([p] { *p += 0.f; });
      DelayedCall(0.2f, [&fired, i] { fired += static_cast<int>(i & 1); });
    }
    m.Update(kFrame);
    m.Update(10.f);  // everything ends
    m.Update(kFrame);
  };
  for (int warm = 0; warm < 3; ++warm) round();
  uint64_t allocations = 0, started = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations;
    round();
    allocations += g_allocations - before;
    started += n * 9;
  }
  state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(started);
  state.counters["starts"] = static_cast<double>(started);
  benchmark::DoNotOptimize(fired);
  Fresh();
}
BENCHMARK(BM_StartAllocations)->Arg(10'000)->Arg(100'000)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
