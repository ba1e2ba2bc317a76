/*
 * Checks the shop-style pictures rendered from product models and tool rigs, first without a GL
 * context and then with an offscreen one. Each test loads the content, expects no icon, opens the
 * backend, asks again and, on desktop GL, reads the texture back to see that something was drawn.
 * A machine that cannot make a context skips the second half.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/Backend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "game/core/PrefabLibrary.h"
#include "game/play/ModelGame.h"
#include "game/play/PlayContent.h"
#include "game/play/ProductIcon.h"
#include "game/play/ToolIcon.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace game;

class ModelIconTest : public enginetest::EngineTest {
 protected:
  // Cached icons and prefabs hold render resources, so they are dropped while the backend is still
  // open; closing it comes after the engine reset.
  void TearDown() override {
    ProductIcon::Clear();
    PrefabLibrary::Clear();
    engine::Engine::Reset();
    backend.Close();
    EngineTest::TearDown();
  }
  engine::SdlBackend backend;
};

TEST_F(ModelIconTest, ProductIconIsDrawnFromTheModelWhenThereIsAContext) {
  std::string error;
  ASSERT_TRUE(PlayContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  EXPECT_EQ(ProductIcon::Get("stool"), nullptr);  // no GL context yet: no picture, no crash

  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!backend.Open(engine::AppConfig{})) GTEST_SKIP() << "no GL context could be made here";
  Frames(1);
  auto* model = engine::Instantiate(PrefabLibrary::Find("birdhouse"))->GetComponent<ModelGame>();
  engine::SpritePtr icon = model->Icon();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->texture, nullptr);
  EXPECT_EQ(icon->texture->width(), ProductIcon::kSize);
  // Comparing pointers shows that the second request returns the cached sprite.
  EXPECT_EQ(ProductIcon::Get("birdhouse"), icon);  // drawn once
  EXPECT_EQ(ProductIcon::Get("no_such_product"), nullptr);

  if (engine::RenderContext::isGLES()) return;  // no texture read-back there
  std::vector<uint8_t> px(static_cast<size_t>(ProductIcon::kSize) * ProductIcon::kSize * 4);
  glBindTexture(GL_TEXTURE_2D, icon->texture->glHandle());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // Byte offset of the middle pixel: row times width plus column, times 4 bytes for RGBA. Adding 3
  // reaches its alpha.
  size_t centre = (static_cast<size_t>(ProductIcon::kSize / 2) * ProductIcon::kSize + ProductIcon::kSize / 2) * 4;
  EXPECT_GT(px[centre + 3], 200);  // the product fills the middle
  EXPECT_EQ(px[3], 0);             // on a clear background
}

TEST_F(ModelIconTest, ToolIconIsDrawnFromTheRigAndOnlyFromARig) {
  std::string error;
  ASSERT_TRUE(PlayContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  EXPECT_EQ(ToolIcon::Get("robot_arm"), nullptr);  // no GL context yet

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!backend.Open(engine::AppConfig{})) GTEST_SKIP() << "no GL context could be made here";
  Frames(1);
  engine::SpritePtr icon = ToolIcon::Get("robot_arm");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->texture, nullptr);
  EXPECT_EQ(ToolIcon::Get("robot_arm"), icon);  // drawn once
  EXPECT_EQ(ToolIcon::Get("stool"), nullptr) << "a product is no tool rig";

  if (engine::RenderContext::isGLES()) return;
  const int n = IconCamera::kSize;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  glBindTexture(GL_TEXTURE_2D, icon->texture->glHandle());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  size_t opaque = 0;
  // Starts at byte 3 and steps by 4 to visit only alpha values. The count must exceed a fiftieth
  // of the pixels, or 2 percent.
  for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200 ? 1 : 0;
  // A thin rig still covers a good part of its square, on a clear background.
  EXPECT_GT(opaque, px.size() / 4 / 50);
  EXPECT_EQ(px[3], 0);
}

}  // namespace
