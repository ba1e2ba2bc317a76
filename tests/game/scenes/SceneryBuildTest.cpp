// The game scene's camera, light, effects and scenery as the builder makes them.
#include <gtest/gtest.h>

#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/AutoRotate.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/CloudMoving.h"
#include "game/play/CloudScale.h"
#include "game/play/EffectController.h"
#include "game/play/SceneryPose.h"
#include "game/scenes/Automation.h"
#include "game/scenes/GameWorld.h"
#include "game/play/WorldContent.h"
#include "tests/support/EngineTest.h"

namespace {

using game::TypeEffect;

class SceneryBuildTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(game::WorldContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  }
  void TearDown() override {
    engine::Snapshot::Unregister("camera");
    game::SceneryPose::SetDeferred(std::nullopt);
    EngineTest::TearDown();
  }
};

int LiveParticles(engine::GameObject* root) {
  int n = 0;
  for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>()) n += ps->particleCount();
  return n;
}

TEST_F(SceneryBuildTest, EveryEffectKindHasAPoolThatPlaysParticles) {
  game::BuildCameraAndScenery();
  Frames(1);
  auto* fx = game::EffectController::I();
  for (TypeEffect type : {TypeEffect::Eff_Screw, TypeEffect::Eff_Circle_Glow, TypeEffect::Eff_Circle_Glow_End,
                          TypeEffect::Eff_Win}) {
    SCOPED_TRACE(game::ToString(type));
    EXPECT_GE(fx->PoolSize(type), 1);
    auto* go = fx->PlayEffect(type, {0.f, 1.f, 0.f}, engine::Vector3{0.f}, 0.f);
    ASSERT_NE(go, nullptr);
    Frames(6);
    EXPECT_GT(LiveParticles(go), 0);
  }
  EXPECT_GE(fx->PoolSize(TypeEffect::Eff_Screw), 2);  // two screws' sparks may overlap on a quick stage
}

TEST_F(SceneryBuildTest, CameraSnapshotAndTheDirectorOnTheMainCamera) {
  game::RegisterGameAutomation();
  engine::Camera* camera = game::BuildCameraAndScenery();
  Frames(1);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::Camera::main(), camera);
  auto* director = game::CameraFollow3D::I();
  EXPECT_EQ(director->gameObject(), camera->gameObject());
  EXPECT_NE(director->_light.Get(), nullptr);
  director->MoveCamFirstNew({0.f, 4.5f, -6.f}, {0.f, 0.f, 0.f}, 1.f);
  Seconds(1.f);
  const auto snap = engine::Snapshot::Take();
  ASSERT_TRUE(snap.contains("camera"));
  const auto& cam = snap["camera"];
  EXPECT_NEAR(cam["position"][1].get<double>(), 4.0, 1e-4);
  EXPECT_NEAR(cam["position"][2].get<double>(), -6.0, 1e-4);
  EXPECT_NEAR(cam["euler"][0].get<double>(), 36.87, 0.01);  // atan(4.5 / 6), looking down
  EXPECT_EQ(cam["euler"].size(), 3u);
  EXPECT_DOUBLE_EQ(cam["fov"].get<double>(), 60.0);
}

TEST_F(SceneryBuildTest, OneCameraOneLightOneDirector) {
  {
    engine::BuildScope scope;
    game::BuildCameraAndScenery();
  }
  Frames(1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Camera>().size(), 1u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Light>().size(), 1u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<game::CameraFollow3D>().size(), 1u);
}

TEST_F(SceneryBuildTest, CloudsDrift) {
  game::BuildCameraAndScenery();
  auto clouds = engine::Object::FindObjectsOfType<game::CloudMoving>();
  ASSERT_FALSE(clouds.empty());
  const engine::Vector3 before = clouds[0]->transform()->localPosition();
  Seconds(3.f);
  EXPECT_GT(glm::length(clouds[0]->transform()->localPosition() - before), 0.01f);
  EXPECT_TRUE(clouds[0]->IsPlaying());
}

// Headless, the scenery's poses wait until something reads them. What the snapshot and the
// trailing puff (which follows the leader cloud every frame) read, and the decorations' spin, must
// be what poses written every frame give, bit for bit: frames of uneven length (a spin's turn
// changes with them), a breath restarted and one stopped midway.
TEST_F(SceneryBuildTest, SceneryPosesLeftToBeReadAreThePosesWrittenEveryFrame) {
  game::RegisterGameAutomation();
  struct Seen {
    std::vector<nlohmann::ordered_json> snapshots;
    std::vector<engine::Quaternion> spins;
    bool stale = false;  // a decoration and a cloud still stood as built after some frames
  };
  auto run = [](bool deferred) {
    engine::Engine::Reset();
    game::SceneryPose::SetDeferred(deferred);
    game::BuildCameraAndScenery();
    auto clouds = engine::Object::FindObjectsOfType<game::CloudMoving>();
    auto breaths = engine::Object::FindObjectsOfType<game::CloudScale>();
    auto spins = engine::Object::FindObjectsOfType<game::AutoRotate>();
    EXPECT_GE(breaths.size(), 3u);
    EXPECT_FALSE(spins.empty());
    const engine::Vector3 built = clouds.at(0)->transform()->localPosition();
    const engine::Quaternion builtSpin = spins.at(0)->transform()->localRotation();
    const float frames[] = {1.f / 60.f, 1.f / 30.f, 0.05f, 1.f / 60.f, 1.f / 60.f, 1.f / 60.f};
    Seen seen;
    for (int i = 0; i < 600; ++i) {
      engine::Engine::Tick(frames[i % 6]);
      if (i == 0) seen.stale = spins[0]->transform()->localRotation() == builtSpin;  // a new turn settles the old
      if (i == 10) seen.stale = seen.stale && clouds[0]->transform()->localPosition() == built;
      if (i == 250) {
        breaths[0]->Play();  // takes the scale it stands at as its own
        breaths[1]->Stop();
      }
      if (i % 150 == 149) seen.snapshots.push_back(engine::Snapshot::Take()["scenery"]);
    }
    for (int i = 0; i < 5; ++i) engine::Engine::Tick(1.f / 60.f);  // left pending again
    game::SceneryPose::SettleAll();
    for (auto* s : spins) seen.spins.push_back(s->transform()->localRotation());
    return seen;
  };
  const Seen eager = run(false);
  const Seen deferred = run(true);
  EXPECT_FALSE(eager.stale);
  EXPECT_TRUE(deferred.stale);  // the deferred run really left the poses to be read
  ASSERT_EQ(eager.snapshots.size(), 4u);
  ASSERT_EQ(deferred.snapshots.size(), 4u);
  for (size_t i = 0; i < eager.snapshots.size(); ++i)
    EXPECT_EQ(eager.snapshots[i], deferred.snapshots[i]) << "snapshot " << i;
  ASSERT_EQ(eager.spins.size(), deferred.spins.size());
  for (size_t i = 0; i < eager.spins.size(); ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(eager.spins[i][k], deferred.spins[i][k]);
  }
}

}  // namespace
