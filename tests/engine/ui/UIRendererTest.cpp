// The interface drawn over a real scene through the window backend (offscreen GL): what the
// interface hands to the renderer, and the picture that comes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/SdlBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class UIRendererTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!backend.Open(AppConfig{})) GTEST_SKIP() << "no GL context could be made here (see the line above)";
    RenderSettings::msaaSamples = 0;
  }
  void TearDown() override {
    engine::ui::detail::SetFoldDimmer(true);
    RenderSettings::Reset();
    Engine::Reset();
    backend.Close();
    UIFixture::TearDown();
  }
  /// A frame with no time passing: the demo's spinners and particles hold still between pictures.
  static std::vector<uint8_t> Draw() {
    Input::NewFrame();
    Engine::Tick(0.f);
    int w = 0, h = 0;
    return Renderer::ReadFrame(w, h);
  }
  SdlBackend backend;
};

// A win screen's make-up over the demo scene: a bar of the heads-up display (a translucent pill,
// an icon, text, an opaque badge), the full-screen dimmer, a card with text, and for the rating
// prompt over it a second dimmer and a card. The dimmers are drawn as one pass, made over the
// scene before its scale-up when it is drawn below the frame's size; what lies between them is drawn with
// the later ones mixed in. The picture is the one drawing each dimmer gives, but for rounding; with
// one dimmer and no scale-up nothing changes, to the byte.
TEST_F(UIRendererTest, DimmersAreOnePassWithThePictureUnchanged) {
  BuildDemoScene();
  Canvas* canvas = Canvas::Create("Win", 0);
  Image* pill = Panel("Pill", canvas->transform(), {500, 110}, {-200, 850});
  pill->SetShape(ImageShape::RoundedRectangle);
  pill->SetCornerRadius(55);
  pill->SetColor({0.1f, 0.12f, 0.2f, 0.55f});
  Image* icon = Panel("Icon", canvas->transform(), {90, 90}, {-380, 850});
  icon->SetSprite(engine::Sprite::Make(engine::Texture::SoftCircle(32), "soft", 100.f));
  icon->SetColor({1.f, 0.8f, 0.2f, 1.f});
  Label* money = Box("Money", canvas->transform(), {300, 90}, {-150, 850})->gameObject()->AddComponent<Label>();
  money->SetFontSize(60);
  money->SetText("2.43K");
  Panel("Badge", canvas->transform(), {200, 110}, {300, 850})->SetColor({0.2f, 0.6f, 0.3f, 1.f});
  Panel("Dim", canvas->transform(), {1080, 1920})->SetColor({0.04f, 0.05f, 0.1f, 0.62f});
  Image* card = Panel("Card", canvas->transform(), {800, 600}, {0, 300});
  card->SetShape(ImageShape::RoundedRectangle);
  card->SetCornerRadius(40);
  card->SetColor({0.97f, 0.97f, 0.975f, 1.f});
  Label* title = Box("Title", canvas->transform(), {700, 120}, {0, 450})->gameObject()->AddComponent<Label>();
  title->SetFontSize(70);
  title->SetText("Level complete");
  title->SetColor({0.1f, 0.1f, 0.2f, 1.f});
  Panel("Button", canvas->transform(), {500, 140}, {0, -500})->SetColor({0.2f, 0.5f, 0.9f, 0.9f});
  GameObject* prompt = Box("Prompt", canvas->transform(), {1080, 1920})->gameObject();
  Panel("Dim2", prompt->transform(), {1080, 1920})->SetColor({0.f, 0.f, 0.f, 0.45f});
  Panel("Card2", prompt->transform(), {700, 500}, {0, -200})->SetColor({1.f, 1.f, 1.f, 1.f});

  struct Case {
    int cap;  // scene pixels; 0: the frame's size
    bool prompt;
  };
  for (const Case& c : {Case{270 * 480, false}, Case{0, false}, Case{0, true}, Case{270 * 480, true}}) {
    SCOPED_TRACE(c.cap);
    SCOPED_TRACE(c.prompt);
    RenderSettings::maxScenePixels = c.cap;
    prompt->SetActive(c.prompt);
    Step();
    engine::ui::detail::SetFoldDimmer(false);
    const std::vector<uint8_t> drawn = Draw();
    EXPECT_FALSE(Renderer::stats().dimApplied);
    engine::ui::detail::SetFoldDimmer(true);
    const std::vector<uint8_t> folded = Draw();
    EXPECT_EQ(Renderer::stats().dimApplied, c.cap != 0);
    ASSERT_EQ(folded.size(), drawn.size());
    ASSERT_EQ(folded.size(), 540u * 960u * 4u);
    int largest = 0;
    size_t differ = 0, beyondOne = 0;
    for (size_t i = 0; i < drawn.size(); i += 4)
      for (size_t k = 0; k < 3; ++k) {
        const int d = std::abs(folded[i + k] - drawn[i + k]);
        largest = std::max(largest, d);
        differ += d != 0;
        beyondOne += d > 1;
      }
    if (c.cap == 0 && !c.prompt) {
      EXPECT_EQ(differ, 0u);
    } else {
      // Rounding: a level of 255 in places, two at a few edges (anti-aliased ones, rounded by two
      // blends before and still, and the scene's, dimmed before the linear filter, not after).
      EXPECT_LE(largest, 2) << "more than rounding";
      EXPECT_LT(beyondOne * 1000, drawn.size() / 4 * 3) << "two levels off at more than a few edges";
      EXPECT_LT(differ, drawn.size() / 4) << "most pixels keep their value";
    }
  }
}

}  // namespace
}  // namespace uitest
