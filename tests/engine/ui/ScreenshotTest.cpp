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

// What later opaque fills hide is left out or cut away: the dimmer and a card's shade under
// opaque cards at fractional places and scales, text wholly under a card, a fill inside a mask
// whose opaque child spills past it, a turned opaque fill (no cover) and a textured one under a
// card's edge. The picture is the same to the bit, with far fewer pixels drawn.
TEST_F(ScreenshotTest, FillsUnderOpaqueCardsAreCutAwayWithoutChangingThePicture) {
  Canvas* canvas = Canvas::Create("Cards", 0);
  Image* back = Panel("Back", canvas->transform(), {1080, 1920});
  back->SetColor({0.3f, 0.5f, 0.7f, 1.f});
  Label* text = Box("Text", canvas->transform(), {600, 120}, {-100, 500})->gameObject()->AddComponent<Label>();
  text->SetFontSize(80);
  text->SetText("Hidden");
  Image* soft = Panel("Soft", canvas->transform(), {300, 300}, {200, -300});
  soft->SetSprite(engine::Sprite::Make(engine::Texture::SoftCircle(32), "soft", 100.f));
  Image* dim = Panel("Dim", canvas->transform(), {1080, 1920});
  dim->SetColor({0.04f, 0.05f, 0.1f, 0.62f});
  Transform* scaled = Box("Scaled", canvas->transform(), {800, 800}, {13.3f, -7.7f})->transform();
  scaled->SetLocalScale({0.77f, 0.81f, 1.f});
  struct Card {
    Transform* parent;
    Vector2 size, pos;
    float radius;
  };
  const Card cards[] = {{canvas->transform(), {700.3f, 300.6f}, {-80.4f, 500.2f}, 40},
                        {scaled, {500, 400}, {33.1f, 17.9f}, 24},
                        {canvas->transform(), {260, 520}, {300.5f, -250.25f}, 30}};
  double faces = 0;  // window pixels of the opaque faces
  for (const Card& c : cards) {
    Image* shade = Panel("Shade", c.parent, c.size, c.pos + Vector2{0.f, -10.f});
    shade->SetShape(ImageShape::RoundedRectangle);
    shade->SetCornerRadius(c.radius);
    shade->SetColor({0.09f, 0.11f, 0.2f, 0.22f});
    Image* face = Panel("Face", c.parent, c.size, c.pos);
    face->SetShape(ImageShape::RoundedRectangle);
    face->SetCornerRadius(c.radius);
    face->SetColor({0.97f, 0.97f, 0.975f, 1.f});
    const Rect r = face->rectTransform()->ScreenRect();
    faces += static_cast<double>(r.width * r.height);
  }
  RectTransform* view = Box("View", canvas->transform(), {500, 300}, {-200, -600});
  view->gameObject()->AddComponent<RectMask>();
  Panel("Glass", view, {500, 300})->SetColor({1.f, 1.f, 1.f, 0.3f});
  Panel("Spill", view, {400, 500}, {120, 0})->SetColor({0.8f, 0.2f, 0.2f, 1.f});
  Image* turned = Panel("Turned", canvas->transform(), {200, 200}, {-300, -200});
  turned->transform()->SetLocalEulerAngles({0.f, 0.f, 20.f});
  turned->SetColor({0.2f, 0.8f, 0.3f, 1.f});

  engine::ui::detail::SetCutHidden(false);
  Draw();
  std::vector<uint8_t> whole = pixels;
  const double wholeArea = engine::ui::detail::PrepareUI().area;
  engine::ui::detail::SetCutHidden(true);
  Draw();
  const double cutArea = engine::ui::detail::PrepareUI().area;
  // The dimmer and most of the shade under each face, and the text.
  EXPECT_GT(wholeArea - cutArea, 1.6 * faces) << "little was cut away";
  EXPECT_GT(cutArea, 540.0 * 960.0) << "more was cut than is hidden";
  size_t differ = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differ += pixels[i] != whole[i];
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace uitest
