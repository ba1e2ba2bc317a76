#include "tests/game/play/PlayFixture.h"

#include "engine/platform/PlayerPrefs.h"

namespace playtest {
namespace {

class ScrewPlayTest : public PlayFixture {
 protected:
  /// A one-screw level, armed.
  Screw* Armed(LevelDifficult difficulty = {}) {
    LoadGame(MakeProduct(2), difficulty);
    Flow()->StartGame();
    EXPECT_TRUE(UntilArmed());
    return ArmedScrew();
  }
  static void OverUI(bool over) {
    if (over) engine::EventSystem::SetProvider([](int) { return true; });
    else engine::EventSystem::SetProvider(nullptr);
  }
};

TEST_F(ScrewPlayTest, BandEdgesFallIntoTheLowerBand) {
  Screw* screw = Armed();
  ASSERT_NE(screw, nullptr);
  struct Case {
    float bad, good, progress;
    TypeCombo band;
  } cases[] = {
      {0.5f, 0.2f, 0.5f, TypeCombo::Bad},        {0.5f, 0.2f, 0.5001f, TypeCombo::Good},
      {0.5f, 0.2f, 0.5f + 0.2f, TypeCombo::Good}, {0.5f, 0.2f, 0.7001f, TypeCombo::Perfect},
      {0.5f, 0.2f, -3.f, TypeCombo::Bad},        {0.5f, 0.2f, 7.f, TypeCombo::Perfect},
      {0.6f, 0.4f, 1.f, TypeCombo::Good},        {0.7f, 0.5f, 5.f, TypeCombo::Good},
  };
  // The screw starts in Bad wearing its own material; it dresses only on a change of band.
  auto authored = screw->_renderers[1]->sharedMaterial();
  screw->SetColorProgress(0.1f);
  EXPECT_EQ(screw->_renderers[1]->sharedMaterial(), authored);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bad << "/" << c.good << " at " << c.progress);
    ScrewDrive drive = screw->Drive();
    drive.bands.percentBad = c.bad;
    drive.bands.percentGood = c.good;
    screw->SetDrive(drive);
    screw->SetColorProgress(c.progress);
    EXPECT_EQ(screw->GetTypeCombo(), c.band);
    if (c.band == TypeCombo::Bad && authored == screw->_renderers[1]->sharedMaterial()) continue;
    const auto& material = GameConfig::Current()->GetComboConfig(c.band).material;
    for (auto& r : screw->_renderers) EXPECT_EQ(r->sharedMaterial(), material);
  }
}

TEST_F(ScrewPlayTest, HeldTimeDecidesTheCombo) {
  // Easy bands 0.5 / 0.2 over a 1 s drive: Bad up to 30 held frames, Good up to 42.
  struct Case {
    int held;
    TypeCombo combo;
  } cases[] = {{0, TypeCombo::Bad}, {29, TypeCombo::Bad}, {31, TypeCombo::Good}, {41, TypeCombo::Good},
               {43, TypeCombo::Perfect}, {68, TypeCombo::Perfect}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    LevelDifficult d;
    d.tolerance = 0.15f;
    Screw* screw = Armed(d);
    ASSERT_NE(screw, nullptr);
    Drive(c.held);
    EXPECT_EQ(Flow()->TypeCombos(), std::vector<TypeCombo>{c.combo});
    EXPECT_FALSE(screw->IsActive());
    EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);
    TearDown();
    SetUp();
  }
}

TEST_F(ScrewPlayTest, SeatedScrewLosesAtTheFirstHeldFrameAfterTheTolerance) {
  LevelDifficult d;
  d.tolerance = 0.1f;
  Screw* screw = Armed(d);
  ASSERT_NE(screw, nullptr);
  Down();
  Frame();
  int frames = 0;
  while (!screw->IsSeated() && frames < 120) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);  // seated after `duration`
  EXPECT_EQ(screw->GetTypeCombo(), TypeCombo::Perfect);
  int pulses = engine::Haptics::lightCount();
  EXPECT_EQ(pulses, frames);  // one light pulse per held frame
  Frames(6);  // the tolerance runs out; the screw keeps spinning and pulsing
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::Playing);
  EXPECT_TRUE(screw->IsOverDriven());
  EXPECT_EQ(engine::Haptics::lightCount(), pulses + 6);
  Frame();
  EXPECT_EQ(Flow()->StateGame(), TypeStateGame::GameOver);
  EXPECT_EQ(Flow()->TypeGameOver(), TypeGameOver::ScrewTooMuch);
  EXPECT_EQ(engine::Haptics::defaultCount(), 1);
  EXPECT_FALSE(screw->IsActive());
  EXPECT_TRUE(Flow()->TypeCombos().empty());
}

TEST_F(ScrewPlayTest, ReleasedInsideTheToleranceIsPerfectAndHandsBackAfterAQuarterSecond) {
  LevelDifficult d;
  d.tolerance = 0.2f;
  Screw* screw = Armed(d);
  ASSERT_NE(screw, nullptr);
  Drive(66);  // seated at about 60, released 0.1 s later
  EXPECT_EQ(Flow()->TypeCombos(), std::vector<TypeCombo>{TypeCombo::Perfect});
  EXPECT_EQ(Model()->CurrentState(), 0);
  Frames(14);
  EXPECT_EQ(Model()->CurrentState(), 0);
  Frames(2);
  EXPECT_EQ(Model()->CurrentState(), 1);
}

TEST_F(ScrewPlayTest, TouchesOverTheInterfaceAreIgnored) {
  Screw* screw = Armed();
  ASSERT_NE(screw, nullptr);
  ToolDrill* tool = Model()->ToolDrill();
  ASSERT_NE(tool, nullptr);
  Vector3 start = screw->_objectModel->position();

  OverUI(true);
  Down();
  Frame();  // press over a button: nothing starts
  EXPECT_TRUE(screw->IsReleased());
  EXPECT_FALSE(tool->AudioSource()->isPlaying());
  OverUI(false);
  Up();
  Frame();
  Down();
  Frame();  // a real press
  EXPECT_FALSE(screw->IsReleased());
  EXPECT_TRUE(tool->AudioSource()->isPlaying());

  OverUI(true);
  int pulses = engine::Haptics::lightCount();
  Frame();  // a held frame over the interface: no drive, no spin, no pulse
  EXPECT_EQ(screw->_objectModel->position(), start);
  EXPECT_EQ(engine::Haptics::lightCount(), pulses);
  Up();
  Frame();  // a release over the interface is not taken
  EXPECT_FALSE(screw->IsReleased());
  EXPECT_TRUE(Flow()->TypeCombos().empty());

  OverUI(false);
  Frames(3);  // still pressed but not held: nothing moves
  EXPECT_EQ(screw->_objectModel->position(), start);
  // With no finger on it the drill falls quiet.
  Frames(20);
  EXPECT_FALSE(tool->AudioSource()->isPlaying());
  Drive(5);  // a later press away from the interface, and its release
  EXPECT_EQ(Flow()->TypeCombos(), std::vector<TypeCombo>{TypeCombo::Bad});
}

// Let go over a button and pressed again at once, before the drill's fade-out has ended: the new
// press is heard.
TEST_F(ScrewPlayTest, APressRightAfterALetGoOverTheInterfaceIsHeard) {
  Screw* screw = Armed();
  ASSERT_NE(screw, nullptr);
  ToolDrill* tool = Model()->ToolDrill();
  ASSERT_NE(tool, nullptr);
  Down();
  Frames(3);
  OverUI(true);
  Up();
  Frame();
  OverUI(false);
  Frame();
  Down();
  Frames(30);  // past the fade-out begun by the let-go
  EXPECT_TRUE(tool->AudioSource()->isPlaying());
  EXPECT_FALSE(screw->IsReleased());
  Up();
  Frame();
  EXPECT_EQ(Flow()->TypeCombos().size(), 1u);
}

TEST_F(ScrewPlayTest, BodyScaleShrinksAndStaysInItsRange) {
  for (float authored : {1.4f, 0.6f}) {
    SCOPED_TRACE(authored);
    ProductDef p = MakeProduct(1);
    p.stages[0].bodyScale = authored;
    LoadGame(std::move(p));
    Flow()->StartGame();
    ASSERT_TRUE(UntilArmed());
    Screw* screw = ArmedScrew();
    engine::Transform* body = screw->_renderers[1]->transform();
    EXPECT_FLOAT_EQ(body->localScale().y, authored);
    Down();
    Frames(2);
    float expected = std::min(authored - 5.f * screw->SpeedMove() / 60.f, 1.f);
    EXPECT_NEAR(body->localScale().y, expected, 1e-5f);
    Frames(80);
    EXPECT_FLOAT_EQ(body->localScale().y, 0.25f);
    TearDown();
    SetUp();
  }
}

TEST_F(ScrewPlayTest, VibrationOffSilencesThePulses) {
  engine::PlayerPrefs::SetInt("Data_Vibration", 1);
  Screw* screw = Armed();
  ASSERT_NE(screw, nullptr);
  Drive(20);
  EXPECT_EQ(engine::Haptics::lightCount(), 0);
}

TEST_F(ScrewPlayTest, ReleaseOutsidePlayReportsNothing) {
  Screw* screw = Armed();
  ASSERT_NE(screw, nullptr);
  Down();
  Frames(10);
  Flow()->GameOver(TypeGameOver::BadManyTimes, 0.f);  // hides the screw
  Up();
  Frames(30);
  EXPECT_TRUE(Flow()->TypeCombos().empty());
  EXPECT_EQ(Model()->CurrentState(), 0);
}

}  // namespace
}  // namespace playtest
