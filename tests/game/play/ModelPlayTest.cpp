#include "tests/game/play/PlayFixture.h"

#include "engine/core/Transform.h"
#include "game/play/ObjectMove.h"

namespace playtest {
namespace {

class ModelPlayTest : public PlayFixture {};

TEST_F(ModelPlayTest, LobbyShowsOnlyTheBaseAndNoScrew) {
  LoadGame(MakeProduct(3, {false, true, true}));
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Lobby);
  ASSERT_EQ(Model()->_modelParts.size(), 3u);
  EXPECT_TRUE(Model()->_modelParts[0]->activeSelf());
  EXPECT_FALSE(Model()->_modelParts[1]->activeSelf());
  EXPECT_FALSE(Model()->_modelParts[2]->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ScrewAt(i)->gameObject()->activeSelf());
  // The parts keep their collider settings for a loss, but play without bodies.
  for (auto& p : Model()->_modelParts) EXPECT_EQ(p->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(Model()->_meshCollidersActive, (std::vector<bool>{true, true, true}));
}

TEST_F(ModelPlayTest, OneStageModelGoesStraightToTheWinView) {
  LoadGame(MakeProduct(1));
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  EXPECT_EQ(ArmedScrew(), ScrewAt(0));
  Drive(50);  // 50 of 60 frames of the drive: Perfect
  EXPECT_EQ(Flow()->TypeCombos(), std::vector<TypeCombo>{TypeCombo::Perfect});
  Seconds(0.25f);
  EXPECT_EQ(Model()->CurrentState(), 1);
  EXPECT_TRUE(Model()->IsDoneModel());
  EXPECT_FALSE(Holder()->gameObject()->activeSelf());
  EXPECT_EQ(Holder()->transform()->parent(), Model()->transform());
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);  // until the camera arrives
  Seconds(1.05f);
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameWin);
}

TEST_F(ModelPlayTest, SlidingPartAppearsAfterTheCameraAndTheScrewWaitsForTheSlide) {
  LoadGame(MakeProduct(2, {false, true}));
  Flow()->StartGame();
  // No sliding part: the tool sets off at once, under the screw, while the camera moves.
  EXPECT_EQ(Holder()->transform()->parent(), ScrewAt(0)->transform());
  EXPECT_TRUE(ScrewAt(0)->gameObject()->activeSelf());
  ASSERT_TRUE(UntilArmed());
  Drive(10);
  Seconds(0.25f);
  ASSERT_EQ(Model()->CurrentState(), 1);

  engine::GameObject* part = Model()->_modelParts[1].Get();
  Screw* screw = ScrewAt(1);
  Vector3 rest{0.f, 0.35f, 0.3f};
  Seconds(0.45f);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_FALSE(screw->gameObject()->activeSelf());
  EXPECT_EQ(Holder()->transform()->parent(), Model()->transform());
  Seconds(0.1f);  // the camera is there: the part shows and slides in
  EXPECT_TRUE(part->activeSelf());
  EXPECT_TRUE(screw->gameObject()->activeSelf());
  EXPECT_EQ(Holder()->transform()->parent(), screw->transform());
  EXPECT_GT(glm::length(part->transform()->localPosition() - rest), 0.01f);
  EXPECT_FALSE(screw->IsActive());
  Seconds(0.25f);
  EXPECT_LT(glm::length(part->transform()->localPosition() - rest), 1e-4f);
  EXPECT_TRUE(screw->IsActive());
}

TEST_F(ModelPlayTest, ToolBonusWidensPerfectOnACopyOfTheBands) {
  struct Case {
    int tool;
    float bad, good, perfect;
  } cases[] = {{0, 0.5f, 0.2f, 0.1f}, {1, 0.49f, 0.2f, 0.11f}, {2, 0.45f, 0.2f, 0.15f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    LoadGame(MakeProduct(1), {}, c.tool);
    Flow()->StartGame();
    EXPECT_FLOAT_EQ(Model()->ComboDTO().percentBad, c.bad);
    EXPECT_FLOAT_EQ(Model()->ComboDTO().percentGood, c.good);
    EXPECT_FLOAT_EQ(Model()->ComboDTO().percentPerfect, c.perfect);
    const ComboDTO& profile = LevelManager::Current()->GetLevelDifficultByType(TypeLevelDifficult::Easy).comboConfig;
    EXPECT_EQ(profile.percentBad, 0.5f);
    EXPECT_EQ(profile.percentPerfect, 0.1f);
    ASSERT_TRUE(UntilArmed());
    EXPECT_FLOAT_EQ(ArmedScrew()->Drive().bands.percentBad, c.bad);
    TearDown();
    SetUp();
  }
}

TEST_F(ModelPlayTest, FinishedObjectTurnsOnItsOwnAndAgainstTheDrag) {
  LoadGame(MakeProduct(1));
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  Drive(50);
  Seconds(1.5f);
  ASSERT_TRUE(Model()->_isRotate);
  engine::Transform* tr = Model()->transform();

  float y0 = tr->localEulerAngles().y;
  Frames(30);
  EXPECT_NEAR(engine::mathf::DeltaAngle(y0, tr->localEulerAngles().y), 5.f, 0.01f);  // 10 degrees a second

  engine::Input::PointerDown(100.f, 500.f);
  Frame();  // the press frame records the pointer and does not turn
  float y1 = tr->localEulerAngles().y;
  engine::Input::PointerMove(110.f, 500.f);
  Frame();
  EXPECT_NEAR(engine::mathf::DeltaAngle(y1, tr->localEulerAngles().y), -8.333f, 0.01f);
  float y2 = tr->localEulerAngles().y;
  Frame();  // held still: no turn at all
  EXPECT_NEAR(engine::mathf::DeltaAngle(y2, tr->localEulerAngles().y), 0.f, 1e-3f);
}

TEST_F(ModelPlayTest, LossDropsOnlyTheShownParts) {
  LoadGame(MakeProduct(3, {false, true, true}));
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  Drive(10);
  ASSERT_TRUE(UntilArmed());  // stage 1: its part slid in; stage 2's part is still hidden
  std::vector<float> before;
  for (auto& p : Model()->_modelParts) before.push_back(p->transform()->position().y);
  // The plane and its ground met the product's underside (the lowest part's bottom, 0.35 - 0.15,
  // hidden parts included); lowered here so that the shown parts have room to fall.
  engine::Transform* plane = Flow()->_planeRenderer->transform();
  EXPECT_NEAR(plane->position().y, 0.2f, 1e-4f);
  plane->SetPosition({0.f, -0.5f, 0.f});

  Flow()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
  EXPECT_TRUE(Model()->IsFallen());
  EXPECT_FALSE(Holder()->gameObject()->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ScrewAt(i)->gameObject()->activeInHierarchy());
  Seconds(1.5f);
  auto& parts = Model()->_modelParts;
  EXPECT_LT(parts[0]->transform()->position().y, before[0] - 0.1f);
  EXPECT_LT(parts[1]->transform()->position().y, before[1] - 0.05f);
  EXPECT_FALSE(parts[2]->activeSelf());
  EXPECT_EQ(parts[2]->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(parts[2]->transform()->position().y, before[2]);
  // The ground moved with the plane: it holds them there, not at its first height.
  for (int i : {0, 1}) {
    EXPECT_GT(parts[static_cast<size_t>(i)]->transform()->position().y, -0.5f);
    EXPECT_LT(parts[static_cast<size_t>(i)]->transform()->position().y, 0.f);
  }
}

TEST_F(ModelPlayTest, FallDownAfterTheModelIsDoneKeepsItWhole) {
  LoadGame(MakeProduct(1));
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  Drive(50);
  Seconds(0.3f);
  ASSERT_TRUE(Model()->IsDoneModel());
  Model()->FallDown();
  Seconds(1.f);
  EXPECT_FALSE(Model()->IsFallen());
  EXPECT_EQ(Model()->_modelParts[0]->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(Model()->_modelParts[0]->transform()->position().y, 0.6f);
}

TEST_F(ModelPlayTest, SpecialOfferShowsEveryPart) {
  LoadGame(MakeProduct(3, {false, true, true}));
  Model()->ShowFullObject();
  for (auto& p : Model()->_modelParts) EXPECT_TRUE(p->activeSelf());
  // Play hides the sliding parts again until their stage.
  Flow()->StartGame();
  EXPECT_FALSE(Model()->_modelParts[1]->activeSelf());
}

}  // namespace
}  // namespace playtest
