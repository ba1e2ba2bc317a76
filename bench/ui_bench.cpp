// CPU per frame of the interface: layout walk, meshes, text and vertex batches (the GL draw itself
// is not included). A full-screen canvas of 300 images and 60 labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Filled by BuildCanvas in creation order, so index 0 is the first tile of the first panel, which
// is both rounded and radially filled.
std::vector<Image*> g_images;
std::vector<Label*> g_labels;

// Each benchmark function builds its own canvas, since the library may call it several times while
// it settles on an iteration count. The lists are emptied too, or old pointers would stay at the
// front.
void BuildCanvas() {
  Engine::Reset();
  ui::detail::ResetRenderer();
  g_images.clear();
  g_labels.clear();
  Screen::SetSize(540, 960);
  // Two parent steps from this source file lead to the folder that holds both bench and content.
  Font::SetContentDir((std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
  Canvas* canvas = Canvas::Create("Canvas");
  for (int p = 0; p < 10; ++p) {
    RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
    panel->SetSizeDelta({1000, 180});
    // Panels step down by 190 for a height of 180, which leaves a gap of 10: y runs from 860 to
    // -850.
    panel->SetAnchoredPosition({0, 860.f - p * 190.f});
    for (int i = 0; i < 30; ++i) {
      RectTransform* rt = RectTransform::Create("Tile", panel);
      rt->SetSizeDelta({30, 60});
      rt->SetAnchoredPosition({-480.f + i * 33.f, (i % 2) * 40.f - 20.f});
      Image* img = rt->gameObject()->AddComponent<Image>();
      img->SetShape(i % 3 == 0 ? ImageShape::RoundedRectangle : ImageShape::Rectangle);
      // Tiles 0, 10 and 20 of a panel are radial; of these only tile 0 is also a multiple of 3 and
      // so rounded.
      if (i % 10 == 0) {
        img->SetFillMethod(FillMethod::Radial360);
        img->SetFillAmount(0.6f);
      }
      g_images.push_back(img);
    }
    for (int l = 0; l < 6; ++l) {
      RectTransform* rt = RectTransform::Create("Text", panel);
      rt->SetSizeDelta({160, 60});
      rt->SetAnchoredPosition({-400.f + l * 160.f, 0.f});
      Label* label = rt->gameObject()->AddComponent<Label>();
      label->SetFontSize(32);
      label->SetText("<b>$" + std::to_string(1000 + p * 6 + l) + "</b> K");
      g_labels.push_back(label);
    }
  }
}

void BM_UIFrameNothingChanged(benchmark::State& state) {
  BuildCanvas();
  // This untimed call does the first preparation, so the loop measures repeat frames only.
  ui::detail::PrepareUI();
  for (auto _ : state) {
    auto stats = ui::detail::PrepareUI();
    benchmark::DoNotOptimize(stats);
  }
  Engine::Reset();
}
BENCHMARK(BM_UIFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_UIFrameOneLabelAndOneFillChange(benchmark::State& state) {
  BuildCanvas();
  ui::detail::PrepareUI();
  int n = 0;
  for (auto _ : state) {
    // The label takes n before the increment and the fill takes it after: the first pass sets "$0"
    // and 0.01. Both values differ from those of the pass before, so each pass brings a real
    // change.
    g_labels[0]->SetText("$" + std::to_string(n++ % 1000));
    g_images[0]->SetFillAmount(static_cast<float>(n % 100) / 100.f);
    auto stats = ui::detail::PrepareUI();
    benchmark::DoNotOptimize(stats);
  }
  Engine::Reset();
}
BENCHMARK(BM_UIFrameOneLabelAndOneFillChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
