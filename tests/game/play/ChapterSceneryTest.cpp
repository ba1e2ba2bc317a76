// The chapter's look around the product: its backdrop follows the product's sky, its islands are
// built once and float and sway.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/ChapterScenery.h"
#include "game/play/Sway.h"
#include "game/play/WorldContent.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using game::ChapterLookDef;
using game::IslandDef;

// Alpha is left out, so these checks speak for the three colour channels only.
void ExpectColor(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
}

ChapterLookDef Look() {
  ChapterLookDef look;
  look.name = "Meadow";
  look.skyTop = {0.5f, 1.f, 1.f, 1.f};
  look.skyHaze = {1.f, 1.f, 1.f, 1.f};
  look.skyHazeBlend = 0.25f;
  look.rock = {0.8f, 0.6f, 0.4f, 1.f};
  IslandDef island;
  island.distance = 30.f;
  island.size = 2.f;
  island.bob = 0.3f;
  island.items = {IslandDef::Item::Tree, IslandDef::Item::House, IslandDef::Item::Pine};
  look.islands = {island, island};
  return look;
}

class ChapterSceneryTest : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    // The current content is shared by the whole process, so it is emptied here; otherwise a later
    // test would start with this chapter.
    game::WorldContent::SetCurrent({});
    EngineTest::TearDown();
  }
};

TEST(ChapterScenery, TheBackdropTintsTheTopAndHazesTheFootOfTheProductsSky) {
  const auto b = game::ChapterScenery::BackdropOf(Look(), {0.6f, 0.8f, 1.f, 1.f});
  // The top is the product's colour times skyTop, for red 0.6 × 0.5 = 0.3. The middle is the
  // product's colour as it is. The foot goes a quarter of the way to the haze: 0.6 + 0.25 × 0.4 =
  // 0.7.
  ExpectColor(b.top, {0.3f, 0.8f, 1.f, 1.f});
  ExpectColor(b.middle, {0.6f, 0.8f, 1.f, 1.f});
  ExpectColor(b.bottom, {0.7f, 0.85f, 1.f, 1.f});
  // A night sky takes a quarter of the haze at the most: its foot glows, it does not wash out.
  const auto night = game::ChapterScenery::BackdropOf(Look(), {0.f, 0.f, 0.f, 1.f});
  // On black, the full blend of 0.25 towards white would give 0.25; a quarter of that blend gives
  // 0.0625.
  ExpectColor(night.bottom, {0.0625f, 0.0625f, 0.0625f, 1.f});
}

TEST_F(ChapterSceneryTest, TheFirstFrameBuildsTheChaptersIslandsAndEachFramePaintsTheBackdrop) {
  game::WorldContent content;
  content.chapters = {Look()};
  // The content has to be current before the first frame, because the islands are built from it
  // then.
  game::WorldContent::SetCurrent(content);
  engine::Camera* cam = nullptr;
  game::ChapterScenery* scenery = nullptr;
  {
    engine::BuildScope scope;
    cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->SetBackgroundColor({0.6f, 0.8f, 1.f, 1.f});
    scenery = engine::GameObject::Create("Scenery")->AddComponent<game::ChapterScenery>();
    scenery->_camera = cam;
  }
  EXPECT_FALSE(cam->hasBackdrop());
  Frames(1);
  EXPECT_EQ(scenery->ShownChapter(), 0) << "no game running: the first chapter";
  ASSERT_TRUE(cam->hasBackdrop());
  ExpectColor(cam->backdrop().top, {0.3f, 0.8f, 1.f, 1.f});

  engine::Transform* islands = scenery->transform()->Find("Islands_Meadow");
  ASSERT_NE(islands, nullptr);
  EXPECT_EQ(islands->childCount(), 2);
  int renderers = 0, swaying = 0;
  for (auto* mr : islands->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    ++renderers;
    EXPECT_FALSE(mr->castShadows()) << "far scenery stays out of the shadow map";
  }
  swaying = static_cast<int>(islands->gameObject()->GetComponentsInChildren<game::Sway>().size());
  // Each island has rock, grass and three items of two parts, so 2 × 8 = 16 renderers.
  EXPECT_EQ(renderers, 2 * (2 + 3 * 2)) << "rock and grass, two parts an item";
  EXPECT_EQ(swaying, 2 * (1 + 2)) << "each island bobs, its tree and pine sway, its house does not";

  // The next product's sky: the backdrop follows on the next frame.
  cam->SetBackgroundColor({0.f, 0.f, 0.f, 1.f});
  Frames(1);
  ExpectColor(cam->backdrop().middle, {0.f, 0.f, 0.f, 1.f});
  ExpectColor(cam->backdrop().bottom, {0.0625f, 0.0625f, 0.0625f, 1.f});
  // Under a night sky the islands are dimmed (and a little blue), back to as authored by day.
  engine::Transform* rock = islands->Find("IslandAnchor0/Island0/Rock");
  ASSERT_NE(rock, nullptr);
  const engine::MaterialPtr& paint = rock->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  // Night multiplies red and green by 0.55: 0.8 becomes 0.44 and 0.6 becomes 0.33. Blue is dimmed
  // by only 85% of that change, a factor of 0.6175, so 0.4 becomes 0.247 and not 0.22.
  ExpectColor(paint->color(), {0.44f, 0.33f, 0.4f * (0.15f + 0.85f * 0.55f), 1.f});
  cam->SetBackgroundColor({0.6f, 0.8f, 1.f, 1.f});
  Frames(1);
  // The authored colour has to come back, so the dimming must start from it and not from the last
  // dimmed result, which would lose the original.
  ExpectColor(paint->color(), {0.8f, 0.6f, 0.4f, 1.f});
}

}  // namespace
