// Frames of the demo scene with 200 extra lit, shadow-casting objects at 540 x 960, drawn, swapped
// and finished by the GPU (llvmpipe here). Run it under Xvfb and with SDL_VIDEODRIVER=offscreen;
// "fps" is frames per wall-clock second, CPU time is the whole process (GL worker threads too).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/backend/SdlBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool shotTaken = false;

// With no display to open a window on, SDL's offscreen driver (EGL without a surface) draws the
// same frames; the window backend takes it when it is asked for by name.
void PickOffscreenWithoutDisplay() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound is played
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (wayland && *wayland) || std::getenv("SDL_VIDEODRIVER")) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::fprintf(stderr, "render_bench: no display, drawing with SDL's offscreen driver\n");
}

void DemoFrames(benchmark::State& state, bool shadows, int msaa) {
  PickOffscreenWithoutDisplay();
  engine::Engine::Reset();
  engine::Application::SetTargetFrameRate(100000);  // no pacing, no vsync: measure the frame
  engine::RenderSettings::msaaSamples = msaa;
  engine::SdlBackend backend;
  if (!backend.Open(engine::AppConfig{})) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::DemoOptions opts;
  opts.extraObjects = static_cast<int>(state.range(0));
  opts.shadows = shadows;
  engine::BuildDemoScene(opts);
  for (int i = 0; i < 5; ++i) {  // shaders and buffers warm
    engine::Engine::Tick(1.f / 60.f);
    backend.Present();
  }
  glFinish();
  // PT_BENCH_SHOT=FILE: the first measured case's picture, to see that a faster frame looks the same.
  if (const char* shot = std::getenv("PT_BENCH_SHOT"); shot && !shotTaken) {
    engine::Engine::Tick(1.f / 60.f);
    engine::Renderer::SaveFramePNG(shot);
    shotTaken = true;
  }
  // The calling thread alone: the GL driver's vertex work and binning run here, its rasteriser
  // threads do the pixels.
  const double cpu0 = ThreadCpuMs();
  // Where the wall time goes: the scene pass (the driver bins there), the present (under Xvfb
  // it waits for the pixels and copies them to the server) and what is left to finish.
  double tickMs = 0.0, presentMs = 0.0, finishMs = 0.0;
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  for (auto _ : state) {
    backend.PumpEvents();
    const double a = now();
    engine::Engine::Tick(1.f / 60.f);
    const double b = now();
    backend.Present();
    const double c = now();
    glFinish();
    tickMs += b - a;
    presentMs += c - b;
    finishMs += now() - c;
  }
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["tickMs"] = tickMs / n;
  state.counters["presentMs"] = presentMs / n;
  state.counters["finishMs"] = finishMs / n;
  state.counters["mainCpuMs"] = (ThreadCpuMs() - cpu0) / n;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = engine::Renderer::stats().drawCalls;
  state.counters["meshes"] = engine::Renderer::stats().meshes;
  state.counters["tris"] = static_cast<double>(engine::Renderer::stats().triangles);
  state.counters["casters"] = engine::Renderer::stats().shadowCasters;
  state.counters["castersDrawn"] = engine::Renderer::stats().shadowCastersDrawn;
  state.counters["msaa"] = engine::Renderer::stats().msaaSamples;
  engine::Engine::Reset();
  backend.Close();
  engine::RenderSettings::Reset();
}

// Settings as the game runs them (multisampling and shadow map picked for the rasteriser).
void BM_Demo200Shadowed(benchmark::State& s) { DemoFrames(s, true, -1); }
void BM_Demo200ShadowedMsaa4(benchmark::State& s) { DemoFrames(s, true, 4); }
void BM_Demo200NoShadows(benchmark::State& s) { DemoFrames(s, false, -1); }

}  // namespace

BENCHMARK(BM_Demo200Shadowed)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Demo200ShadowedMsaa4)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Demo200NoShadows)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
