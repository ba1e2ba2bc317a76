// Draws the demo through the real window backend and looks at the picture. Runs with
// SDL_VIDEODRIVER=offscreen (GL, no X server) unless the environment picks a driver, and through
// the game binary under Xvfb. Skips, with the reason, where no GL context can be made.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Vector3 At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f};
  }
  /// Mean brightness of a 5x5 patch.
  float Brightness(const Vector2& p) const {
    float s = 0.f;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        Vector3 c = At(std::clamp(static_cast<int>(p.x) + dx, 0, w - 1), std::clamp(static_cast<int>(p.y) + dy, 0, h - 1));
        s += (c.x + c.y + c.z) / 3.f;
      }
    return s / 25.f;
  }
  size_t DistinctColours(int y0, int y1) const {
    std::set<uint32_t> seen;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        seen.insert((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      }
    return seen.size();
  }
};

void ExpectDemoPicture(const Picture& pic) {
  ASSERT_EQ(pic.w, 540);
  ASSERT_EQ(pic.h, 960);
  // The camera's background along the top edge.
  for (int x = 0; x < pic.w; x += 27) {
    Vector3 c = pic.At(x, 0);
    EXPECT_NEAR(c.x, 0.53f, 0.02f);
    EXPECT_NEAR(c.y, 0.76f, 0.02f);
    EXPECT_NEAR(c.z, 0.93f, 0.02f);
  }
  // Shaded objects in the middle: many distinct colours, not a flat fill.
  EXPECT_GT(pic.DistinctColours(pic.h * 3 / 10, pic.h * 6 / 10), 150u);
}

class DemoRenderTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!backend.Open(AppConfig{})) GTEST_SKIP() << "no GL context could be made here (see the line above)";
  }
  void TearDown() override {
    RenderSettings::Reset();
    Engine::Reset();
    backend.Close();
    EngineTest::TearDown();
  }
  Picture Draw(int frames) {
    Frames(frames);  // the render systems draw inside Tick; no pacing, no swap needed
    Picture p;
    p.px = Renderer::ReadFrame(p.w, p.h);
    return p;
  }
  // A camera at eye looking at the origin, a soft-shadow light and an orange box at the origin.
  static Camera* LitBox(const Vector3& eye) {
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition(eye);
    camGo->transform()->SetRotation(quat::LookRotation(-eye));
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* lightGo = GameObject::Create("light");
    lightGo->transform()->SetEulerAngles({50.f, -30.f, 0.f});
    lightGo->AddComponent<Light>()->SetShadows(LightShadows::Soft);
    GameObject::Create("box")->AddComponent<MeshRenderer>(primitives::Box(), Material::Make({0.9f, 0.5f, 0.2f, 1.f}));
    return cam;
  }
  SdlBackend backend;
};

TEST_F(DemoRenderTest, DemoShowsSkyShadedObjectsAndSoftShadowsThatGoWhenSwitchedOff) {
  DemoOptions opts;
  BuildDemoScene(opts);
  Picture lit = Draw(10);
  ASSERT_FALSE(lit.px.empty());
  ExpectDemoPicture(lit);
  EXPECT_GT(Renderer::stats().shadowCasters, 5);

  // Where the light, grazing the pillar's top, meets the ground: inside its shadow. Beside it,
  // in front of every object (the shadows fall away from the camera), the ground is lit.
  Camera* cam = Camera::main();
  Vector3 d = Light::main()->direction();
  Transform* pillar = SceneManager::GetActiveScene()->Find("DemoPillar")->transform();
  Vector3 top = pillar->position() + Vector3{0.f, 0.9f, 0.f};
  Vector3 inShadow = top + d * (top.y / -d.y);
  Vector3 beside{inShadow.x + 1.2f, 0.f, -2.5f};
  Vector2 ps(cam->WorldToScreenPoint(inShadow)), pb(cam->WorldToScreenPoint(beside));
  ASSERT_TRUE(ps.x > 5 && ps.x < 535 && ps.y > 5 && ps.y < 955) << ps.x << "," << ps.y;
  float shadowOn = lit.Brightness(ps), besideOn = lit.Brightness(pb);
  EXPECT_LT(shadowOn, besideOn * 0.75f) << "shadow " << shadowOn << " lit ground " << besideOn;

  Light::main()->SetShadows(LightShadows::None);
  Picture flat = Draw(1);
  float shadowOff = flat.Brightness(ps), besideOff = flat.Brightness(pb);
  EXPECT_NEAR(shadowOff, besideOff, 0.08f) << "the ground there is lit once shadows are off";
  EXPECT_GT(shadowOff, shadowOn + 0.15f);
  EXPECT_EQ(Renderer::stats().shadowCasters, 0);
}

// Straight into the window (no multisampling) and through the multisampled target: one picture.
TEST_F(DemoRenderTest, MultisampledAndDirectFramesShowTheSameScene) {
  BuildDemoScene();
  for (int samples : {0, 4}) {
    SCOPED_TRACE(samples);
    RenderSettings::msaaSamples = samples;
    Picture p = Draw(2);
    EXPECT_EQ(Renderer::stats().msaaSamples, samples);
    ExpectDemoPicture(p);
    Renderer::PresentToScreen(true);  // after the swap the kept copy is what a screenshot reads
    int w = 0, h = 0;
    EXPECT_EQ(Renderer::ReadFrame(w, h), p.px);
  }
}

// Under a pixel cap the scene is drawn smaller and scaled up to the whole frame: the same scene.
TEST_F(DemoRenderTest, SceneUnderThePixelCapIsScaledUpToTheFrame) {
  BuildDemoScene();
  RenderSettings::msaaSamples = 0;
  RenderSettings::maxScenePixels = 0;
  Picture full = Draw(2);
  EXPECT_EQ(Renderer::stats().sceneWidth, 540);
  RenderSettings::maxScenePixels = 270 * 480;
  Picture capped = Draw(1);
  EXPECT_EQ(Renderer::stats().sceneWidth, 270);
  EXPECT_EQ(Renderer::stats().sceneHeight, 480);
  ExpectDemoPicture(capped);
  // Close to the full-size picture on the whole, though not pixel for pixel.
  ASSERT_EQ(capped.px.size(), full.px.size());
  double sum = 0.0;
  for (size_t i = 0; i < full.px.size(); ++i) sum += std::abs(full.px[i] - capped.px[i]);
  EXPECT_LT(sum / static_cast<double>(full.px.size()), 4.0);
}

// A frame whose scene is scaled up is not cleared first (the scale-up writes every pixel); a frame
// drawn at full size after it still starts from the background, not from the last picture.
TEST_F(DemoRenderTest, FramesStartFromTheBackgroundWithTheCapOnOrOff) {
  BuildDemoScene();
  RenderSettings::msaaSamples = 0;
  Camera* cam = Camera::main();
  cam->SetClearFlags(CameraClearFlags::Depth);  // what shows where nothing is drawn is the frame's start
  struct Step {
    int cap;
    Color background;
  };
  for (const Step& step : {Step{0, Color::red()}, Step{270 * 480, Color::blue()}, Step{0, Color::green()},
                           Step{270 * 480, Color::red()}}) {
    RenderSettings::maxScenePixels = step.cap;
    cam->SetBackgroundColor(step.background);
    Picture p = Draw(1);
    ASSERT_FALSE(p.px.empty());
    SCOPED_TRACE(step.cap);
    EXPECT_EQ(Renderer::stats().sceneWidth, step.cap ? 270 : 540);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{539, 0}, std::pair{270, 2}}) {
      const Vector3 c = p.At(x, y);
      EXPECT_NEAR(c.x, step.background.r, 0.01f) << x << "," << y;
      EXPECT_NEAR(c.y, step.background.g, 0.01f) << x << "," << y;
      EXPECT_NEAR(c.z, step.background.b, 0.01f) << x << "," << y;
    }
  }
}

// Where the interface's opaque fills will hide the frame, the scaled-up scene is not drawn; every
// other pixel, those only partly under a fill among them, is as without the cover.
TEST_F(DemoRenderTest, ScaledUpSceneLeavesOutOnlyPixelsWhollyUnderTheCover) {
  BuildDemoScene();
  RenderSettings::msaaSamples = 0;
  RenderSettings::maxScenePixels = 270 * 480;
  Camera* cam = Camera::main();
  const Color sky = cam->backgroundColor();
  Picture plain = Draw(2);
  EXPECT_EQ(Renderer::stats().scaledPixels, 540 * 960);
  // A card over the middle with fractional edges, a corner piece over the sky, a sliver thinner
  // than a pixel (it hides nothing) and one partly off the frame.
  const std::vector<Renderer::ScreenRect> cover{
      {100.4f, 300.6f, 340.f, 360.f}, {0.f, 900.f, 50.5f, 60.f}, {300.2f, 100.f, 0.7f, 50.f}, {500.f, -20.f, 80.f, 60.f}};
  const CameraClearFlags flags = cam->clearFlags();
  cam->SetClearFlags(CameraClearFlags::Depth);  // no backdrop: the sky is the background colour
  cam->SetBackgroundColor(Color::red());
  Draw(1);  // a red sky, left under the corner piece by the next frame
  cam->SetClearFlags(flags);
  cam->SetBackgroundColor(sky);
  const int system = Engine::AddSystem(FramePhase::Render, [&] { Renderer::SetScreenCover(false, cover); }, -500);
  Picture covered = Draw(1);
  Engine::RemoveSystem(system);
  struct Box {
    int x0, y0, x1, y1;  // pixels wholly under a fill, y up
  };
  const Box hidden[] = {{101, 301, 440, 660}, {0, 900, 50, 960}, {500, 0, 540, 40}};
  int64_t area = 0;
  for (const Box& b : hidden) area += static_cast<int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
  EXPECT_EQ(Renderer::stats().scaledPixels, 540 * 960 - area);
  ASSERT_EQ(covered.px.size(), plain.px.size());
  size_t differ = 0;
  for (int y = 0; y < covered.h; ++y)
    for (int x = 0; x < covered.w; ++x) {
      const int gy = covered.h - 1 - y;
      bool under = false;
      for (const Box& b : hidden) under = under || (x >= b.x0 && x < b.x1 && gy >= b.y0 && gy < b.y1);
      const size_t i = (static_cast<size_t>(y) * covered.w + x) * 4;
      if (!under) differ += covered.px[i] != plain.px[i] || covered.px[i + 1] != plain.px[i + 1] || covered.px[i + 2] != plain.px[i + 2];
    }
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(covered.At(10, 10).x, 0.9f) << "the corner under the cover was drawn";
  EXPECT_LT(covered.At(10, 10).y, 0.1f);
  EXPECT_EQ(covered.At(50, 10).x, plain.At(50, 10).x) << "a pixel half under the cover is drawn";
}

TEST_F(DemoRenderTest, CameraWithATargetTextureDrawsOnlyItsLayerIntoTheTexture) {
  // An icon rig: a red box on layer 7, seen by a camera that draws layer 7 into a texture.
  GameObject* box = GameObject::Create("icon model");
  box->layer = 7;
  box->AddComponent<MeshRenderer>(primitives::Box(), Material::Make(Color::red()));
  GameObject* other = GameObject::Create("scene model");
  other->transform()->SetPosition({0.f, 0.f, 0.5f});
  other->AddComponent<MeshRenderer>(primitives::Box({3.f, 3.f, 0.1f}), Material::Make(Color::green()));
  GameObject* camGo = GameObject::Create("icon camera");
  camGo->transform()->SetPosition({0.f, 0.f, -4.f});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->SetBackgroundColor(Color::clear());
  cam->SetCullingMask(1u << 7);
  auto target = std::make_shared<RenderTexture>(64, 64);
  cam->SetTargetTexture(target);
  cam->SetEnabled(false);  // drawn on demand, not every frame
  ASSERT_TRUE(Renderer::RenderCamera(*cam));
  auto px = target->ReadPixels();
  ASSERT_EQ(px.size(), 64u * 64u * 4u);
  size_t centre = (32 * 64 + 32) * 4, corner = 0;
  EXPECT_GT(px[centre], 40);       // the box, lit by the ambient alone: red
  EXPECT_LT(px[centre + 1], 10);   // and not the green wall behind it on another layer
  EXPECT_EQ(px[corner + 3], 0);    // transparent background around it
  ASSERT_NE(target->texture(), nullptr);
  EXPECT_NE(target->texture()->glHandle(), 0u);
}

TEST_F(DemoRenderTest, ScreenshotIsWrittenAsPng) {
  BuildDemoScene();
  Frames(3);
  auto path = std::filesystem::temp_directory_path() / "pt_render_shot.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(backend.SaveScreenshot(path.string()));
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  Picture p{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  ExpectDemoPicture(p);
  EXPECT_FALSE(backend.SaveScreenshot("/nonexistent-folder/x.png"));
}

// A still caster's shadow comes from the cached depth map; moving, hiding or reshaping the caster
// must show at once, not when the cache is next redrawn.
TEST_F(DemoRenderTest, CachedShadowFollowsTheCasterWhenItMovesHidesOrChangesShape) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0.f, 6.f, -8.f});
  camGo->transform()->LookAt({0.f, 0.f, 1.f});
  camGo->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({55.f, 160.f, 0.f});  // from behind: the shadows fall towards the camera
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>(primitives::Plane({30.f, 30.f}), Material::Make(Color::white()))->SetCastShadows(false);
  // Two still posts mark out the light's box, so that what the box below does stays inside it
  // (and the light's matrix the same).
  for (float x : {-5.f, 5.f}) {
    GameObject* post = GameObject::Create("post");
    post->transform()->SetPosition({x, 1.f, 2.f});
    post->AddComponent<MeshRenderer>(primitives::Box({0.3f, 2.f, 0.3f}), Material::Make(Color::blue()));
  }
  GameObject* box = GameObject::Create("box");
  auto mesh = primitives::Box({1.f, 2.f, 1.f});
  box->AddComponent<MeshRenderer>(mesh, Material::Make(Color::red()));
  // Where the shadow of the box's top centre falls, for the box at x.
  Vector3 d = Light::main()->direction();
  auto shadowAt = [&](float x) {
    Vector3 top{x, 2.f, 0.f};
    return Vector2(Camera::main()->WorldToScreenPoint(top + d * (top.y / -d.y)));
  };
  auto place = [&](float x) { box->transform()->SetPosition({x, 1.f, 0.f}); };
  auto dark = [&](const Picture& p, float x) { return p.Brightness(shadowAt(x)) < p.Brightness(shadowAt(x + 6.f)) * 0.75f; };

  place(-2.f);
  Picture settled = Draw(15);
  EXPECT_EQ(Renderer::stats().shadowCasters, 3);
  EXPECT_EQ(Renderer::stats().shadowCastersDrawn, 0) << "still casters come from the cache";
  EXPECT_TRUE(dark(settled, -2.f));

  place(1.f);
  Picture moved = Draw(1);
  EXPECT_TRUE(dark(moved, 1.f));
  EXPECT_FALSE(dark(moved, -2.f)) << "the old shadow stayed behind";
  Draw(15);
  EXPECT_EQ(Renderer::stats().shadowCastersDrawn, 0);

  mesh->Set(primitives::Box({1.f, 0.1f, 1.f})->vertices(), primitives::Box({1.f, 0.1f, 1.f})->indices());
  EXPECT_FALSE(dark(Draw(1), 1.f)) << "a flat box casts no long shadow";
  mesh->Set(primitives::Box({1.f, 2.f, 1.f})->vertices(), primitives::Box({1.f, 2.f, 1.f})->indices());
  Draw(15);

  box->SetActive(false);
  Picture hidden = Draw(1);
  EXPECT_FALSE(dark(hidden, 1.f));
  EXPECT_EQ(Renderer::stats().shadowCasters, 2);
}

// With no still caster (a product turning alone) the cached map holds nothing: the moving caster
// is drawn over a cleared map each frame, and its shadow of the frame before leaves no trace.
TEST_F(DemoRenderTest, AMovingCasterAloneLeavesNoOldShadowBehind) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0.f, 6.f, -8.f});
  camGo->transform()->LookAt({0.f, 0.f, 1.f});
  camGo->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({55.f, 160.f, 0.f});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  GameObject::Create("ground")
      ->AddComponent<MeshRenderer>(primitives::Plane({30.f, 30.f}), Material::Make(Color::white()))
      ->SetCastShadows(false);
  // Two posts that shake in place mark out the light's box (its matrix stays) and never settle.
  std::vector<Transform*> posts;
  for (int i = 0; i < 2; ++i) {
    GameObject* post = GameObject::Create("post");
    post->AddComponent<MeshRenderer>(primitives::Box({0.3f, 2.f, 0.3f}), Material::Make(Color::blue()));
    posts.push_back(post->transform());
  }
  GameObject* box = GameObject::Create("box");
  box->AddComponent<MeshRenderer>(primitives::Box({1.f, 2.f, 1.f}), Material::Make(Color::red()));
  Vector3 d = Light::main()->direction();
  auto shadowAt = [&](float x) {
    Vector3 top{x, 2.f, 0.f};
    return Vector2(Camera::main()->WorldToScreenPoint(top + d * (top.y / -d.y)));
  };
  auto dark = [&](const Picture& p, float x) { return p.Brightness(shadowAt(x)) < p.Brightness(shadowAt(x + 6.f)) * 0.75f; };
  Picture p;
  for (int frame = 0; frame < 8; ++frame) {
    const float shake = frame % 2 ? 1e-3f : 0.f;
    posts[0]->SetPosition({-5.f + shake, 1.f, 2.f});
    posts[1]->SetPosition({5.f + shake, 1.f, 2.f});
    box->transform()->SetPosition({frame < 4 ? -2.f : 1.f, 1.f, 0.f});
    p = Draw(1);
    EXPECT_GT(Renderer::stats().shadowCastersDrawn, 0);
  }
  EXPECT_TRUE(dark(p, 1.f));
  EXPECT_FALSE(dark(p, -2.f)) << "an old shadow stayed in the map";
}

// Small on screen, a primitive with a coarse version is drawn with it; near, in full.
TEST_F(DemoRenderTest, FarPrimitivesAreDrawnWithTheirCoarseVersion) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0.f, 0.f, -3.f});
  camGo->AddComponent<Camera>();
  MeshPtr sphere = primitives::ByName("sphere");
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<MeshRenderer>(sphere, Material::Make(Color::white()));
  Draw(1);
  EXPECT_EQ(Renderer::stats().triangles, static_cast<int64_t>(sphere->triangleCount()));
  ball->transform()->SetPosition({0.f, 0.f, 60.f});
  Draw(1);
  EXPECT_EQ(Renderer::stats().triangles, static_cast<int64_t>(sphere->lowDetail()->triangleCount()));
}

// Receivers drawn without the shadow lookups where no shadow can reach, and the scene left out
// under what the interface hides: the picture is the same as with every lookup made.
TEST_F(DemoRenderTest, LookupsOnlyWhereShadowsLandAndCoveredPixelsLeaveThePictureAsItWas) {
  // A still scene as the game has it: the ground casts too, a stool-like group stands on it, a
  // tall post throws a long shadow and a box floats above the ground.
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0.f, 3.f, -6.f});
  camGo->transform()->LookAt({0.f, 0.f, 0.5f});
  camGo->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  GameObject::Create("ground")->AddComponent<MeshRenderer>(primitives::Plane({40.f, 40.f}), Material::Make(Color::white()));
  struct Part {
    Vector3 pos, size;
  };
  for (const Part& p : {Part{{0.f, 0.6f, 0.f}, {1.3f, 0.1f, 1.3f}}, Part{{-0.5f, 0.3f, -0.5f}, {0.1f, 0.6f, 0.1f}},
                        Part{{0.5f, 0.3f, 0.5f}, {0.1f, 0.6f, 0.1f}}, Part{{1.8f, 1.5f, 1.5f}, {0.3f, 3.f, 0.3f}},
                        Part{{-1.6f, 1.2f, -0.5f}, {0.5f, 0.5f, 0.5f}}}) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetPosition(p.pos);
    go->AddComponent<MeshRenderer>(primitives::Box(p.size), Material::Make(Color::red()));
  }
  RenderSettings::boundShadowLookups = false;
  Picture every = Draw(15);
  EXPECT_EQ(Renderer::stats().drawsWithoutLookups, 0);
  RenderSettings::boundShadowLookups = true;
  Picture bounded = Draw(1);
  EXPECT_GT(Renderer::stats().drawsWithoutLookups, 0);
  ASSERT_EQ(bounded.px.size(), every.px.size());
  size_t differ = 0;
  for (size_t i = 0; i < every.px.size(); ++i) differ += std::abs(every.px[i] - bounded.px[i]) > 1;
  EXPECT_EQ(differ, 0u);

  // A cover over the middle: outside it the frame is unchanged (inside, the interface draws).
  int coverSystem = -1;
  auto coverFor = [&](bool whole) {
    if (coverSystem >= 0) Engine::RemoveSystem(coverSystem);
    coverSystem = Engine::AddSystem(
        FramePhase::Render, [whole] { Renderer::SetScreenCover(whole, {{100.f, 300.f, 340.f, 360.f}}); }, -500);
  };
  coverFor(false);
  Picture covered = Draw(1);
  ASSERT_EQ(covered.px.size(), every.px.size());
  size_t outsideDiffer = 0, insideDiffer = 0;
  for (int y = 0; y < covered.h; ++y)
    for (int x = 0; x < covered.w; ++x) {
      const size_t i = (static_cast<size_t>(y) * covered.w + x) * 4;
      const int gy = covered.h - 1 - y;  // rows run top to bottom, the cover's y up
      const bool inside = x >= 101 && x < 439 && gy >= 301 && gy < 659;  // a pixel inside its edge
      const bool changed = std::abs(covered.px[i] - bounded.px[i]) > 1 || std::abs(covered.px[i + 1] - bounded.px[i + 1]) > 1;
      (inside ? insideDiffer : outsideDiffer) += changed;
    }
  EXPECT_EQ(outsideDiffer, 0u);
  EXPECT_GT(insideDiffer, 10000u) << "the scene was drawn under the cover";
  EXPECT_FALSE(Renderer::stats().sceneCovered);
  coverFor(true);
  Draw(1);
  EXPECT_TRUE(Renderer::stats().sceneCovered);
  EXPECT_EQ(Renderer::stats().meshes, 0);
}

// The backdrop is drawn behind the opaque meshes (only where nothing covers it), under what is
// blended, and a textured mesh is drawn with its texture (its program is built when first used).
TEST_F(DemoRenderTest, BackdropShowsWhereNothingIsDrawnAndUnderWhatIsBlended) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0.f, 0.f, -5.f});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->SetBackgroundColor(Color::black());
  cam->SetBackdrop({Color::red(), Color::green(), Color::blue()});
  auto unlit = [](const Color& c, TexturePtr tex = nullptr) {
    MaterialPtr m = Material::Make(c);
    m->unlit = true;
    m->transparent = c.a < 1.f;
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
  };
  auto place = [](const char* name, const Vector3& pos, MeshPtr mesh, MaterialPtr m) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({-90.f, 0.f, 0.f});  // the plane's face to the camera
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(m))->SetCastShadows(false);
  };
  place("white", {0.f, 0.f, 0.f}, primitives::Plane({1.f, 1.f}), unlit(Color::white()));
  std::vector<uint8_t> yellow(4 * 4 * 4, 255);
  for (size_t i = 2; i < yellow.size(); i += 4) yellow[i] = 0;
  place("textured", {0.f, -1.5f, 0.f}, primitives::Plane({1.f, 1.f}), unlit(Color::white(), Texture::FromPixels(4, 4, yellow)));
  place("veil", {0.f, 2.2f, -0.5f}, primitives::Plane({1.f, 0.6f}), unlit({1.f, 1.f, 1.f, 0.5f}));
  Picture p = Draw(2);
  ASSERT_EQ(p.w, 540);
  auto expect = [&](const Vector2& at, const Vector3& want, const char* what) {
    Vector3 c = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(c.x, want.x, 0.03f) << what;
    EXPECT_NEAR(c.y, want.y, 0.03f) << what;
    EXPECT_NEAR(c.z, want.z, 0.03f) << what;
  };
  expect({270.f, 1.f}, {1.f, 0.f, 0.f}, "the backdrop's top");
  expect({270.f, 958.f}, {0.f, 0.f, 1.f}, "the backdrop's foot");
  expect(Vector2(cam->WorldToScreenPoint({0.f, 0.f, 0.f})), {1.f, 1.f, 1.f}, "the opaque plane over it");
  expect(Vector2(cam->WorldToScreenPoint({0.f, -1.5f, 0.f})), {1.f, 1.f, 0.f}, "the textured plane");
  // Half white over the backdrop near its top (mostly red there), not over the black clear.
  const Vector2 veil(cam->WorldToScreenPoint({0.f, 2.2f, -0.5f}));
  const Vector3 behind = p.At(static_cast<int>(veil.x) + 150, static_cast<int>(veil.y));  // beside the veil
  expect(veil, (behind + Vector3{1.f}) * 0.5f, "the veil blends with the backdrop");
  EXPECT_GT(behind.x, 0.5f);
}

// A lit ground that covers the whole view is drawn as a grid over the screen, its highlight per
// vertex: the picture stays within a level or two of the same ground drawn per pixel (here made to
// take that path by a white texture), shadow included, and nothing of the backdrop shows. Where
// the view sees past its edge, it is drawn as it is and the backdrop shows beyond it.
TEST_F(DemoRenderTest, GroundOverTheWholeViewIsDrawnAsAGridWithTheSamePicture) {
  Camera* cam = LitBox({0.f, 6.f, -5.f});
  cam->SetFarClipPlane(200.f);
  cam->SetBackdrop({Color::red(), Color::green(), Color::blue()});
  GameObject* groundGo = GameObject::Create("ground");
  groundGo->transform()->SetPosition({0.f, -0.5f, 0.f});
  MaterialPtr groundMat = Material::Make({0.8f, 0.8f, 0.75f, 1.f});
  auto* ground = groundGo->AddComponent<MeshRenderer>(primitives::Plane({120.f, 120.f}), groundMat);
  ground->SetCastShadows(false);

  Picture grid = Draw(2);
  ASSERT_EQ(grid.w, 540);
  const int64_t gridTriangles = Renderer::stats().triangles;
  groundMat->SetMainTexture(Texture::White());
  Picture perPixel = Draw(2);
  ASSERT_EQ(perPixel.px.size(), grid.px.size());
  EXPECT_GT(gridTriangles, Renderer::stats().triangles + 500) << "the ground was not drawn as a grid";
  int worst = 0;
  size_t differing = 0;
  for (size_t i = 0; i < grid.px.size(); ++i) {
    const int d = std::abs(grid.px[i] - perPixel.px[i]);
    worst = std::max(worst, d);
    differing += d > 0 ? 1 : 0;
  }
  EXPECT_LE(worst, 2) << differing << " channels differ";
  const Vector2 boxAt(cam->WorldToScreenPoint({0.f, 0.f, 0.f}));
  EXPECT_LT(grid.Brightness(boxAt + Vector2{0.f, -140.f}), grid.Brightness({270.f, 900.f})) << "a shadow lies beside the box";
  const Vector3 top = grid.At(270, 1);
  EXPECT_LT(top.x - top.y, 0.3f) << "the ground, not the backdrop's red, at the top";

  groundMat->SetMainTexture(nullptr);
  groundGo->transform()->SetLocalScale({0.05f, 1.f, 0.05f});  // 6 x 6: the view sees past it
  Picture small = Draw(2);
  const Vector3 sky = small.At(270, 1);
  EXPECT_GT(sky.x, 0.9f);
  EXPECT_LT(sky.y + sky.z, 0.1f) << "the backdrop's top beyond the ground";
}

// Behind a ground that covers the whole view nothing can show: what lies wholly beneath it (a box,
// a cloud) is not drawn, what reaches above it is, and the picture is the one without the hidden
// things to the byte. The ground's cells under the interface's opaque cover are left out (its
// pixels outside stay as they were), and its cells outside the shadows' reach take no lookups.
TEST_F(DemoRenderTest, NothingHiddenByAGroundOverTheWholeViewIsDrawn) {
  LitBox({0.f, 6.f, -5.f})->SetFarClipPlane(200.f);
  GameObject* groundGo = GameObject::Create("ground");
  groundGo->transform()->SetPosition({0.f, -0.5f, 0.f});
  groundGo->AddComponent<MeshRenderer>(primitives::Plane({120.f, 120.f}), Material::Make({0.8f, 0.8f, 0.75f, 1.f}))
      ->SetCastShadows(false);
  auto place = [](const char* name, const Vector3& pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    return go;
  };
  GameObject* below = place("below", {0.5f, -1.6f, 0.5f});  // 1 x 1 x 1: its top 0.6 under the ground
  // Not a caster: one would move the light's box, and every shadow with it.
  below->AddComponent<MeshRenderer>(primitives::Box(), Material::Make(Color::red()))->SetCastShadows(false);
  GameObject* cloud = place("cloud", {0.f, -4.f, 1.f});
  auto* cloudSprite = cloud->AddComponent<SpriteRenderer>();
  cloudSprite->SetSprite(Sprite::Make(Texture::SoftCircle(64), "", 16.f));
  cloudSprite->SetBillboard(true);
  GameObject* aside = place("aside", {60.f, 0.f, 0.f});  // above the ground, far outside the view
  aside->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Make(Texture::White()));

  Picture with = Draw(15);
  ASSERT_EQ(with.w, 540);
  const RenderStats seen = Renderer::stats();
  EXPECT_EQ(seen.sprites, 0);
  // Frames enough for the still casters to settle into the cached shadow map again (the shadow
  // pass counts triangles too).
  for (GameObject* go : {below, cloud, aside}) go->SetActive(false);
  Picture without = Draw(15);
  auto differing = [](const Picture& a, const Picture& b) {
    size_t n = a.px.size() == b.px.size() ? 0 : a.px.size() + b.px.size();
    for (size_t i = 0; i < std::min(a.px.size(), b.px.size()); ++i) n += a.px[i] != b.px[i];
    return n;
  };
  EXPECT_EQ(differing(with, without), 0u);
  EXPECT_EQ(Renderer::stats().triangles, seen.triangles) << "the box under the ground was drawn";
  below->SetActive(true);
  cloud->SetActive(true);
  below->transform()->SetPosition({0.5f, -0.9f, 0.5f});  // now its top reaches above the ground
  cloud->transform()->SetPosition({0.f, -0.5f, 1.f});    // and the cloud through it
  Draw(15);
  EXPECT_GT(Renderer::stats().triangles, seen.triangles);
  EXPECT_EQ(Renderer::stats().sprites, 1);
  below->SetActive(false);
  cloud->SetActive(false);
  Draw(15);

  // Lookups everywhere against only where the shadows reach: the same picture.
  RenderSettings::boundShadowLookups = false;
  Picture every = Draw(1);
  EXPECT_EQ(Renderer::stats().drawsWithoutLookups, 0);
  RenderSettings::boundShadowLookups = true;
  EXPECT_EQ(differing(every, without), 0u);

  // A card's cover: fewer of the ground's cells drawn, and outside it the same pixels.
  Engine::AddSystem(FramePhase::Render, [] { Renderer::SetScreenCover(false, {{100.f, 300.f, 340.f, 360.f}}); }, -500);
  Picture covered = Draw(1);
  EXPECT_LT(Renderer::stats().triangles, seen.triangles - 100);
  size_t outsideDiffer = 0;
  for (int y = 0; y < covered.h; ++y)
    for (int x = 0; x < covered.w; ++x) {
      const int gy = covered.h - 1 - y;  // rows run top to bottom, the cover's y up
      if (x >= 101 && x < 439 && gy >= 301 && gy < 659) continue;  // inside its edge: the interface draws
      const size_t i = (static_cast<size_t>(y) * covered.w + x) * 4;
      outsideDiffer += covered.px[i] != without.px[i] || covered.px[i + 1] != without.px[i + 1] ||
                       covered.px[i + 2] != without.px[i + 2];
    }
  EXPECT_EQ(outsideDiffer, 0u);
}

// The game binary itself, under each of the two display setups.
void RunBinary(const std::string& prefix, const std::string& name) {
  const char* bin = std::getenv("PT_BIN");
  if (!bin) GTEST_SKIP() << "PT_BIN is not set (run through ctest)";
  auto dir = std::filesystem::temp_directory_path() / ("pt_render_" + name);
  std::filesystem::create_directories(dir);
  auto shot = dir / "demo.png";
  std::filesystem::remove(shot);
  std::string cmd = prefix + " '" + bin + "' --demo --frames 10 --screenshot '" + shot.string() + "' --data '" +
                    (dir / "data").string() + "' 2>" + (dir / "stderr.txt").string();
  int rc = std::system(cmd.c_str());
  if (rc != 0 && !std::filesystem::exists(shot)) GTEST_SKIP() << "the binary could not open a GL window here: " << cmd;
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  Picture p{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  ExpectDemoPicture(p);
}

TEST(DemoBinary, RendersOffscreen) { RunBinary("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "offscreen"); }

TEST(DemoBinary, RendersOnGlEsToo) { RunBinary("PT_GL=es SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "gles"); }

TEST(DemoBinary, RendersUnderXvfb) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  RunBinary("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a", "xvfb");
}

}  // namespace
