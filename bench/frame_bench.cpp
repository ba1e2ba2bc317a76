// One frame of the runtime with 1,000 objects, each with one component that updates.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Time.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0.f;
  void Update() override {
    angle += 90.f * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles({0.f, angle, 0.f});
  }
};

// The bare runtime cost: an Update that only counts.
struct Counter : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

template <class TComponent>
void BM_Tick(benchmark::State& state) {
  engine::Engine::Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("object")->AddComponent<TComponent>();
  engine::Engine::Tick(1.f / 60.f);  // Start runs outside the measurement
  for (auto _ : state) {
    engine::Input::NewFrame();
    engine::Engine::Tick(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * n);
  engine::Engine::Reset();
}
BENCHMARK(BM_Tick<Spinner>)->Name("BM_Tick/spinning_transform")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick<Counter>)->Name("BM_Tick/counting_only")->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
