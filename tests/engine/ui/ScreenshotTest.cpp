// Draws a test canvas into an offscreen GL window and reads the pixels back.
#include "engine/backend/SdlBackend.h"
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class ScreenshotTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    for (bool gles : {false, true}) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
      window = SDL_CreateWindow("ui", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      if (window) context = SDL_GL_CreateContext(window);
      if (context) {
        engine::PinLoadedLibraries();  // the GL driver stays loaded: what it holds is not ours
        RenderContext::Attach(gles, 540, 960);
        break;
      }
      if (window) SDL_DestroyWindow(window);
      window = nullptr;
    }
    if (!context) GTEST_SKIP() << "no GL context: " << SDL_GetError();
  }
  void TearDown() override {
    engine::ui::detail::ResetRenderer();
    if (context) {
      RenderContext::Detach();
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    UIFixture::TearDown();
  }

  void Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 540, 960);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Step();  // the Render-phase system draws
    pixels.assign(540 * 960 * 4, 0);
    glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  // Pixel of a window point (y down).
  const uint8_t* At(int x, int y) const { return &pixels[static_cast<size_t>(((959 - y) * 540 + x) * 4)]; }
  int Bright(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (At(x, y)[0] + At(x, y)[1] + At(x, y)[2] > 300) ++n;
    return n;
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(ScreenshotTest, FillsTextAndLayersReachThePicture) {
  Canvas* low = Canvas::Create("Low", 0);
  Canvas* high = Canvas::Create("High", 1);
  Image* ring = Panel("Ring", low->transform(), {400, 400}, {-250, 500});
  ring->SetShape(ImageShape::Ring);
  ring->SetRingThickness(60);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetFillOrigin(fill_origin::RadialTop);
  ring->SetFillAmount(0.25f);
  Image* bar = Panel("Bar", low->transform(), {600, 80}, {0, 100});
  bar->SetShape(ImageShape::RoundedRectangle);
  bar->SetCornerRadius(20);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  Label* text = Box("Text", low->transform(), {800, 160}, {0, -200})->gameObject()->AddComponent<Label>();
  text->SetFontSize(100);
  text->SetText("<b>Hello</b>");
  Image* under = Panel("Under", low->transform(), {200, 200}, {250, -600});
  under->SetColor(Color::red());
  Image* over = Panel("Over", high->transform(), {200, 200}, {250, -600});
  over->SetColor(Color::green());
  Draw();

  // The ring's box is 200 px; a clockwise quarter from the top is its upper-right quadrant.
  Rect box = ring->rectTransform()->ScreenRect();
  float hw = box.width * 0.5f;
  int upperRight = Bright({box.x + hw, box.y, hw, hw}), upperLeft = Bright({box.x, box.y, hw, hw});
  int lowerLeft = Bright({box.x, box.y + hw, hw, hw}), lowerRight = Bright({box.x + hw, box.y + hw, hw, hw});
  EXPECT_GT(upperRight, 1500);
  EXPECT_LT(upperLeft + lowerLeft + lowerRight, 100);
  // The ring is a band: its centre stays dark.
  EXPECT_EQ(Bright({box.x + hw + 10, box.y + hw - 30, 20, 20}), 0);

  Rect b = bar->rectTransform()->ScreenRect();
  int left = Bright({b.x, b.y, b.width * 0.5f, b.height}), right = Bright({b.center().x, b.y, b.width * 0.5f, b.height});
  EXPECT_GT(left, static_cast<int>(b.width * 0.5f * b.height * 0.85f));
  EXPECT_LT(right, static_cast<int>(b.height));

  Rect t = text->rectTransform()->ScreenRect();
  EXPECT_GT(Bright(t), 1000);
  EXPECT_LT(Bright(t), static_cast<int>(t.width * t.height * 0.5f));

  Vector2 c = over->rectTransform()->ScreenCenter();
  const uint8_t* p = At(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(p[1], 200);
  EXPECT_LT(p[0], 50);

  // Nothing changed: the next frame reuses the batches and draws the same picture.
  std::vector<uint8_t> first = pixels;
  Draw();
  EXPECT_EQ(first, pixels);
}

// Rounded rectangles are drawn as bands with a plain middle, opaque fills without blending:
// the same pixels as the one shape quad, for small and large corners, cut fills, translucent
// and textured cards, a pill and a scaled parent.
TEST_F(ScreenshotTest, RoundedCardsInBandsLookAsOneShape) {
  Canvas* canvas = Canvas::Create("Cards", 0);
  struct Case {
    Vector2 size, pos;
    float radius, fill, alpha;
    bool textured;
  };
  const Case cases[] = {{{300, 200}, {-100, 300}, 24, 1, 1, false},   {{200, 120}, {150, 120}, 3, 1, 0.6f, false},
                        {{420, 90}, {0, -20}, 45, 1, 1, false},       {{330, 140}, {-60, -200}, 30, 0.37f, 1, false},
                        {{180, 260}, {170, -420}, 60, 1, 1, true},    {{250, 33.3f}, {-120, -380}, 10.5f, 1, 0.9f, false}};
  Transform* scaled = Box("Scaled", canvas->transform(), {400, 400}, {0, 0})->transform();
  scaled->SetLocalScale({0.77f, 0.77f, 1.f});
  int k = 0;
  for (const Case& c : cases) {
    Image* card = Panel("Card", k % 2 ? scaled : canvas->transform(), c.size, c.pos);
    card->SetShape(ImageShape::RoundedRectangle);
    card->SetCornerRadius(c.radius);
    card->SetColor({0.9f, 0.6f - 0.05f * static_cast<float>(k), 0.3f, c.alpha});
    if (c.fill < 1) {
      card->SetFillMethod(FillMethod::Horizontal);
      card->SetFillAmount(c.fill);
    }
    if (c.textured) card->SetSprite(engine::Sprite::Make(engine::Texture::SoftCircle(32), "soft", 100.f));
    ++k;
  }
  Image* over = Panel("Over", canvas->transform(), {540, 960});
  over->SetColor({0.1f, 0.1f, 0.2f, 0.35f});  // a dimmer over them all
  engine::ui::detail::SetSplitShapes(false);
  Draw();
  std::vector<uint8_t> whole = pixels;
  const size_t wholeQuads = engine::ui::detail::PrepareUI().quads;
  engine::ui::detail::SetSplitShapes(true);
  Draw();
  EXPECT_GT(engine::ui::detail::PrepareUI().quads, wholeQuads + 15) << "the cards were not drawn in bands";
  size_t differ = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differ += std::abs(pixels[i] - whole[i]) > 1;
  EXPECT_EQ(differ, 0u);
  EXPECT_NE(whole, std::vector<uint8_t>(whole.size(), 0));
}

// Text that makes the glyph atlas grow while a frame is built: the glyphs placed before it grew
// are drawn as in a later frame built on the grown atlas.
TEST_F(ScreenshotTest, TextGrowingTheGlyphAtlasDrawsAsOnTheGrownAtlas) {
  Canvas* canvas = Canvas::Create("Text", 0);
  const char* lines[] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz", "0123456789!?%"};
  float y = 700;
  for (const char* line : lines) {
    Label* text = Box("Line", canvas->transform(), {1000, 180}, {0, y})->gameObject()->AddComponent<Label>();
    text->SetFontSize(140);
    text->SetText(line);
    y -= 300;
  }
  Draw();
  const int grown = engine::ui::detail::PrepareUI().atlasHeight;
  EXPECT_GT(grown, 64) << "the text did not make the atlas grow";
  std::vector<uint8_t> first = pixels;
  engine::ui::detail::SetSplitShapes(true);  // built again, every glyph already in the atlas
  Draw();
  EXPECT_EQ(engine::ui::detail::PrepareUI().atlasHeight, grown);
  EXPECT_EQ(pixels, first);
  EXPECT_NE(first, std::vector<uint8_t>(first.size(), 0));
}

// A packed picture is in GL only while frames draw it: scrolled out of its clip or off the screen
// it is not drawn, its GL copy goes, and back in view it looks as before.
TEST_F(ScreenshotTest, PackedPicturesLeaveGLOutOfSightAndComeBackTheSame) {
  const int n = 64;
  std::vector<uint8_t> rows(static_cast<size_t>(n) * n * 4);
  for (size_t i = 0; i < rows.size(); i += 4) {
    rows[i] = static_cast<uint8_t>(i / 4 % n * 4);
    rows[i + 1] = static_cast<uint8_t>(i / 4 / n * 4);
    rows[i + 2] = 90;
    rows[i + 3] = 255;
  }
  engine::TexturePtr tex = engine::Texture::Packed(n, n, rows, "gradient_icon");
  ASSERT_NE(tex, nullptr);
  EXPECT_LT(tex->packedBytes(), rows.size());
  EXPECT_EQ(engine::Texture::Packed(n, n + 1, rows), nullptr) << "sizes that disagree";

  Canvas* canvas = Canvas::Create("Icons", 0);
  Image* frame = Panel("Frame", canvas->transform(), {400, 400}, {0, 0});
  frame->gameObject()->AddComponent<RectMask>();
  Image* icon = Panel("Icon", frame->transform(), {300, 300}, {0, 0});
  icon->SetSprite(engine::Sprite::Make(tex, "gradient_icon"));
  auto frameAndRelease = [&] {
    Draw();
    engine::Texture::ReleaseIdle(0);
  };
  frameAndRelease();
  std::vector<uint8_t> shown = pixels;
  EXPECT_EQ(engine::Texture::residentPacked(), 1);

  for (Vector2 away : {Vector2{0, 420}, Vector2{2000, 0}}) {  // out of the clip, then off the screen
    icon->rectTransform()->SetAnchoredPosition(away);
    for (int i = 0; i < 4; ++i) frameAndRelease();
    EXPECT_EQ(engine::Texture::residentPacked(), 0) << away.x;
  }
  icon->rectTransform()->SetAnchoredPosition({0, 0});
  frameAndRelease();
  EXPECT_EQ(engine::Texture::residentPacked(), 1);
  EXPECT_EQ(pixels, shown);
  EXPECT_NE(shown, std::vector<uint8_t>(shown.size(), 0));
}

}  // namespace
}  // namespace uitest
