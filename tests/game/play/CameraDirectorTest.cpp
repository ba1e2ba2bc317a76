// Camera director: stage, framing and end-of-level moves, the field-of-view pulse, shadows.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/play/CameraFollow3D.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using game::CameraFollow3D;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraDirectorTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* lightGo = engine::GameObject::Create("Light");
    light = lightGo->AddComponent<engine::Light>();
    auto* go = engine::GameObject::Create("Main Camera");
    camera = go->AddComponent<engine::Camera>();
    // Nothing here sets cam->_camera: the camera is put on the object first, and CameraFollow3D
    // has to take it from there.
    cam = go->AddComponent<CameraFollow3D>();
    cam->_light = light;
  }
  Vector3 Forward() const { return cam->transform()->forward(); }

  engine::Light* light = nullptr;
  engine::Camera* camera = nullptr;
  CameraFollow3D* cam = nullptr;
};

TEST_F(CameraDirectorTest, TakesTheCameraOnItsObjectAndIsTheInstance) {
  EXPECT_EQ(cam->_camera.Get(), camera);
  EXPECT_EQ(CameraFollow3D::I(), cam);
}

TEST_F(CameraDirectorTest, StageMoveArrivesAtHalfASecondLookingAtTheScrew) {
  const Vector3 stage{1.f, 2.f, -3.f}, screw{1.f, 1.f, 0.f};
  int calls = 0;
  cam->LookPos(stage, screw, 0.5f, [&] { ++calls; });
  // A frame is a sixtieth of a second, so 0.5 s is 30 frames: the callback must be silent at 29,
  // run at 30 and not run again in the 30 after that.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  ExpectNear(cam->transform()->position(), stage);
  ExpectNear(Forward(), glm::normalize(screw - stage));
  Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraDirectorTest, StageMoveOffsetShiftsThePositionButNotTheLookDirection) {
  cam->_offsetCam = {0.f, 1.f, -1.f};
  const Vector3 stage{0.f, 1.f, -2.f}, screw{0.f, 0.f, 0.f};
  cam->LookPos(stage, screw, 0.5f);  // no callback: nothing to call
  Seconds(0.5f);
  // The camera ends at (0, 2, -3), yet it still looks along screw - stage, which is (0, -1, 2).
  ExpectNear(cam->transform()->position(), stage + cam->_offsetCam);
  ExpectNear(Forward(), glm::normalize(screw - stage));
}

TEST_F(CameraDirectorTest, KillTweenStopsTheMoveWithoutItsCallback) {
  int calls = 0;
  cam->LookPos({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, 0.5f, [&] { ++calls; });
  // Ten of thirty frames leave the camera on its way, so a move that went on would show as a
  // changed position.
  Frames(10);
  cam->KillTween();
  const Vector3 stopped = cam->transform()->position();
  Frames(60);
  EXPECT_EQ(calls, 0);
  ExpectNear(cam->transform()->position(), stopped);
}

TEST_F(CameraDirectorTest, FramingMoveDropsHalfAUnitAndReplacesARunningOne) {
  cam->MoveCamFirstNew({10.f, 10.f, 10.f}, {0.f, 0.f, 0.f}, 1.f);
  Seconds(0.5f);
  const Vector3 pos{0.f, 3.f, -6.f}, look{0.f, 0.f, 0.f};
  // The first move is only half done here. Two moves writing one position would fight over it, so
  // the new one has to end the old; the camera then arrives at (0, 2.5, -6).
  cam->MoveCamFirstNew(pos, look, 1.f);
  Seconds(1.f);
  ExpectNear(cam->transform()->position(), pos - Vector3{0.f, 0.5f, 0.f});
  // The look direction is taken from pos, not from the lowered point.
  ExpectNear(Forward(), glm::normalize(look - pos));
  Seconds(1.f);
  ExpectNear(cam->transform()->position(), pos - Vector3{0.f, 0.5f, 0.f});
}

TEST_F(CameraDirectorTest, WinSwingKeepsTheBearingAtTheViewpointsHeightAndDistance) {
  auto* marker = engine::GameObject::Create("CamWin");
  marker->transform()->SetPosition({0.f, 4.f, -3.f});  // horizontal distance 3 from the model
  struct Case {
    Vector3 from;
    Vector3 expected;
  };
  const float d = 3.f / std::sqrt(2.f);
  // The viewpoint gives the height 4 and the distance 3, the camera's start gives the direction.
  // From (-2, 9, -2) that is (-1, -1) / sqrt(2), so x and z both become about -2.12. Straight
  // above, the horizontal offset is zero and has no direction to normalise, so the end point is
  // (0, 4, 0).
  const Case cases[] = {
      {{5.f, 1.f, 0.f}, {3.f, 4.f, 0.f}},      // east stays east
      {{-2.f, 9.f, -2.f}, {-d, 4.f, -d}},      // south-west, from above
      {{0.f, 7.f, 0.f}, {0.f, 4.f, 0.f}},      // straight above: no bearing, on the axis
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << "," << c.from.z);
    cam->KillTween();
    cam->transform()->SetPosition(c.from);
    int calls = 0;
    cam->DoWinLoseNew(marker->transform(), {0.f, 0.f, 0.f}, 1.f, [&] { ++calls; });
    Frames(59);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    ExpectNear(cam->transform()->position(), c.expected);
    // It looks at the model's axis 1.25 below the origin.
    ExpectNear(Forward(), glm::normalize(Vector3{0.f, -1.25f, 0.f} - c.expected));
  }
}

TEST_F(CameraDirectorTest, WinSwingWithoutAViewpointStillReportsTheEnd) {
  engine::LogCapture log;
  int calls = 0;
  cam->DoWinLoseNew(nullptr, {0.f, 0.f, 0.f}, 1.f, [&] { ++calls; });
  // No frame has passed: the callback runs inside the call itself, so whoever waits for the end of
  // the swing is not left hanging.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("without a viewpoint", engine::LogLevel::Warning));
}

TEST_F(CameraDirectorTest, PulseWidensToZoomOutThenEndsAtSixtyWhateverTheStart) {
  camera->SetFieldOfView(70.f);
  cam->DoZoomOutIn();
  Seconds(0.5f);
  EXPECT_NEAR(camera->fieldOfView(), 75.f, 0.05f);
  Seconds(0.5f);
  EXPECT_NEAR(camera->fieldOfView(), 80.f, 0.05f);
  cam->KillTween();  // the pulse is not a move of the transform
  Seconds(0.5f);
  // The narrowing goes from 80 to 60 in one second, a third of a degree a frame. It starts one
  // frame late, so the value here is about 70.33, which the tighter tolerance used above would
  // reject.
  EXPECT_NEAR(camera->fieldOfView(), 70.f, 0.5f);
  Frames(31);  // the narrowing half starts on the frame after the widening one ends
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.f);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.f);
}

TEST_F(CameraDirectorTest, OverlappingPulsesBothWriteAndSettleAtSixty) {
  cam->_timeZoomOut = 0.5f;
  cam->_timeZoomIn = 0.5f;
  cam->DoZoomOutIn();
  Seconds(0.25f);
  cam->DoZoomOutIn();
  // The second pulse starts at 0.25 s and takes about a second, so both are over within this time.
  // Each ends at 60, so it does not matter which of them writes last.
  Seconds(2.f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.f);
}

TEST_F(CameraDirectorTest, ShadowSwitchesAndTheSceneLightFallback) {
  cam->DisableShadown();
  EXPECT_EQ(light->shadows(), engine::LightShadows::None);
  cam->EnableShadown();
  EXPECT_EQ(light->shadows(), engine::LightShadows::Soft);

  cam->_light.Reset();  // not authored: the scene's light is used
  // The light was set to Soft just above, so None can only come from the fallback reaching that
  // same light.
  cam->DisableShadown();
  EXPECT_EQ(light->shadows(), engine::LightShadows::None);
}

}  // namespace
