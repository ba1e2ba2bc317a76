// CPU per frame of a level during play, headless: the real game scene (managers, interface,
// camera, effects, tool, model) on the shipped content, with a bot that drives every screw to the
// Perfect band; and the frames of a lost level while its parts fall under physics.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/play/ModelGame.h"
#include "game/play/Screw.h"
#include "game/scenes/Scenes.h"

namespace {

void Frame() {
  engine::Input::NewFrame();
  engine::Engine::Tick(1.f / 60.f);
}

game::GamePlayMananager* Flow() { return game::GamePlayMananager::Current(); }

bool Setup() {
  static bool done = false;
  static bool ok = false;
  if (done) return ok;
  done = true;
  engine::Log::SetQuiet(true);
  engine::Engine::Reset();
  engine::AppConfig config;
  config.headless = true;
  config.contentDir = (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
  ok = game::RegisterScenes(config);
  return ok;
}

// A fresh game scene in the lobby, then play started.
bool StartLevel() {
  engine::SceneManager::LoadScene(1);
  Frame();  // the swap happens at the end of this frame
  for (int i = 0; i < 5 && !(Flow() && Flow()->StateGame() == game::TypeStateGame::Lobby); ++i) Frame();
  if (!Flow() || Flow()->StateGame() != game::TypeStateGame::Lobby) return false;
  Flow()->StartGame();
  return true;
}

void BM_PlayFrame(benchmark::State& state) {
  if (!Setup() || !StartLevel()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  int held = -1;
  int64_t frames = 0;
  for (auto _ : state) {
    if (Flow()->StateGame() != game::TypeStateGame::Playing) {
      state.PauseTiming();
      StartLevel();
      held = -1;
      state.ResumeTiming();
    }
    if (held < 0 && game::ArmedScrew()) {
      engine::Input::PointerDown(270.f, 480.f);
      held = 0;
    } else if (held >= 0 && ++held == 52) {
      engine::Input::PointerUp(270.f, 480.f);
      held = -1;
    }
    Frame();
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The first two seconds after a loss on the first screw: bodies falling onto the ground.
void BM_FallApartFrame(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the content did not load");
    return;
  }
  int frame = 120;
  for (auto _ : state) {
    if (frame == 120) {
      state.PauseTiming();
      StartLevel();
      for (int i = 0; i < 120 && !game::ArmedScrew(); ++i) Frame();
      Flow()->GameOver(game::TypeGameOver::ScrewTooMuch, 0.f);
      frame = 0;
      state.ResumeTiming();
    }
    Frame();
    ++frame;
  }
}
BENCHMARK(BM_FallApartFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
