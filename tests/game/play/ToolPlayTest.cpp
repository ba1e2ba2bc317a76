/*
 * Exercises the tool holder, the tools it equips and the moving pieces around them. The tests load
 * a game through the shared fixture, call the holder, a tool or a piece directly, then run frames
 * until the effect can be read. Those that need a screw also start the level and wait until one is
 * armed. Frame counts matter here: fades, jumps and slides run at 60 frames a second, and a
 * replaced tool is counted after a frame has passed.
 */
#include "tests/game/play/PlayFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/play/Animator.h"
#include "game/play/ObjectMove.h"
#include "game/play/RobotArm.h"
#include "game/play/ScaleHandRobotByDis.h"
#include "game/play/Tuvit.h"

namespace playtest {
namespace {

class ToolPlayTest : public PlayFixture {
 protected:
  // Loads the game without starting the level, so no screw is being driven while the tool is
  // tested.
  void Lobby() { LoadGame(MakeProduct(2)); }
  // Counts the holder's direct children that carry a tool, since the holder's own pointer would
  // not reveal a leftover copy.
  static int ToolCopies(ToolDrillControl* holder) {
    int n = 0;
    for (auto& c : holder->gameObject()->children())
      if (c->GetComponent<ToolDrill>()) ++n;
    return n;
  }
};

TEST_F(ToolPlayTest, EquippingTwiceLeavesOneCopy) {
  Lobby();
  Holder()->SetUp(0, TypeToolDrill::RobotArm);
  Holder()->SetUp(1, TypeToolDrill::Tuvit);
  EXPECT_NE(dynamic_cast<Tuvit*>(Holder()->ToolDrill()), nullptr);
  EXPECT_EQ(Holder()->_typeToolDrill, TypeToolDrill::Tuvit);
  // The replaced copy gets a frame to go before the children are counted.
  Frame();
  EXPECT_EQ(ToolCopies(Holder()), 1);
  ToolDrill* tool = Holder()->ToolDrill();
  // The tool plays through the holder's audio source, so fades on either act on the same volume.
  EXPECT_EQ(tool->AudioSource(), Holder()->_audioSource.Get());
  EXPECT_EQ(tool->transform()->localPosition(), Vector3(0.f));
  // An unknown tool equips nothing, and the previous copy still goes.
  Holder()->SetUp(42, TypeToolDrill::Tuvit);
  Frame();
  EXPECT_EQ(ToolCopies(Holder()), 0);
  EXPECT_EQ(Holder()->ToolDrill(), nullptr);
}

TEST_F(ToolPlayTest, HolderCancelsItsParentsScaleAndRotation) {
  Lobby();
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2.f, 2.f, 2.f});
  parent->transform()->SetEulerAngles({0.f, 0.f, 90.f});
  Holder()->transform()->SetParent(parent->transform(), true);
  // The local scale becomes 1 / 2 = 0.5, which the parent's 2 brings back to 1 in the world. The
  // local rotation becomes identity, so the holder lies along its parent, whose 90 degrees still
  // apply.
  Holder()->ResetRotAndScale();
  EXPECT_EQ(Holder()->transform()->localScale(), Vector3(0.5f));
  EXPECT_EQ(Holder()->transform()->localRotation(), engine::quat::identity);
  EXPECT_NEAR(Holder()->transform()->lossyScale().x, 1.f, 1e-6f);
}

TEST_F(ToolPlayTest, JumpHeightIsHalfTheDistance) {
  Lobby();
  engine::Transform* tr = Holder()->transform();
  tr->SetLocalPosition({1.f, 0.f, 0.f});
  // The distance is 0, so any rise would be a fault of the height rule. Each of the 30 frames of
  // the half second is checked, not just the last.
  Holder()->MoveToNextScrew({1.f, 0.f, 0.f}, 0.5f);  // already there: height 0
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_LT(glm::length(tr->localPosition() - Vector3(1.f, 0.f, 0.f)), 1e-6f) << "frame " << i;
  }
  Holder()->MoveToNextScrew({-1.f, 0.f, 0.f}, 0.5f);  // 2 away: rises 1 above the line
  float top = 0.f;
  // The jump lasts 30 frames; the extra one makes sure it has landed. The highest y is tracked on
  // the way, with some slack because the peak may fall between two frames.
  for (int i = 0; i < 31; ++i) {
    Frame();
    top = std::max(top, tr->localPosition().y);
  }
  EXPECT_NEAR(top, 1.f, 0.02f);
  EXPECT_LT(glm::length(tr->localPosition() - Vector3(-1.f, 0.f, 0.f)), 1e-5f);
}

// The robot arm takes the stage's rotRobotArm (90), the third tool takes rotDrillMachine (180),
// and Tuvit leaves its root as it was.
TEST_F(ToolPlayTest, EachKindPreparesForTheScrewInItsOwnWay) {
  ProductDef p = MakeProduct(1);
  p.stages[0].rotRobotArm = {0.f, 90.f, 0.f};
  p.stages[0].rotDrillMachine = {0.f, 180.f, 0.f};
  LoadGame(std::move(p));
  ModelGameDTO stage = Model()->ObjectGameStates()[0];
  struct Case {
    int tool;
    float rootY;
  } cases[] = {{0, 90.f}, {1, 0.f}, {2, 180.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Holder()->SetUp(c.tool, static_cast<TypeToolDrill>(c.tool));
    ToolDrill* tool = Holder()->ToolDrill();
    ASSERT_NE(tool, nullptr);
    // Starts each root from zero, so the angle read below comes from PrepareDoDrill.
    tool->Root()->SetLocalEulerAngles({0.f, 0.f, 0.f});
    Holder()->PrepareDoDrill(stage);
    EXPECT_NEAR(tool->Root()->localEulerAngles().y, c.rootY, 1e-3f);
  }
  // The loop ended on another tool, so the arm must be equipped again before its animator is
  // looked at.
  Holder()->SetUp(0, TypeToolDrill::RobotArm);
  auto* arm = dynamic_cast<RobotArm*>(Holder()->ToolDrill());
  ASSERT_NE(arm, nullptr);
  ASSERT_TRUE(arm->_animator);
  Holder()->PrepareDoDrill(stage);
  EXPECT_TRUE(arm->_animator->isPlaying());
  EXPECT_EQ(arm->_animator->lastTrigger(), "Open");
  Seconds(0.5f);
  EXPECT_FALSE(arm->_animator->isPlaying());
}

TEST_F(ToolPlayTest, DrillSoundFadesAndHonoursTheSoundSwitch) {
  Lobby();
  Holder()->SetUp(1, TypeToolDrill::Tuvit);
  ToolDrill* tool = Holder()->ToolDrill();
  engine::AudioSource* source = tool->AudioSource();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->loop());

  // A stored 1 means sound off: PlaySound then neither starts the source nor touches its volume,
  // which stays at 0.6.
  engine::PlayerPrefs::SetInt("Data_SF", 1);
  source->SetVolume(0.6f);
  tool->PlaySound();
  Frames(20);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);

  engine::PlayerPrefs::SetInt("Data_SF", 0);
  // The source starts at once and its volume climbs: partway after 3 frames, full after 17.
  tool->PlaySound();
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  EXPECT_GT(source->volume(), 0.f);
  EXPECT_LT(source->volume(), 1.f);
  Frames(14);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);

  // Stopping works the other way round: the source keeps playing during the fade, still heard at 8
  // frames, and stops at volume 0 by frame 17.
  tool->StopSound();
  Frames(8);
  EXPECT_TRUE(source->isPlaying());
  Frames(9);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.f);

  // A hidden holder fades but does not start the sound.
  Holder()->gameObject()->SetActive(false);
  tool->PlaySound();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(ToolPlayTest, AReplayInTheMiddleOfADriveStartsTheNextAttemptSilent) {
  Lobby();
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  Down();
  Frames(5);
  engine::AudioSource* source = Holder()->ToolDrill()->AudioSource();
  // The drill must be heard before the replay, or the silence checked afterwards would prove
  // nothing.
  ASSERT_TRUE(source && source->isPlaying());
  Flow()->ReplayGame();  // the finger stays down: its screw is gone before it is released
  Seconds(1.f);
  EXPECT_FALSE(source->isPlaying());
  Up();
  Frame();
}

// _posStart is an offset from the placed position, not a position: (1, 2, 3) + (0, 0, -1) = (1, 2,
// 2). SetUp hides the piece there and DoAction shows it again. The 0.25 s slide takes 15 frames,
// hence the checks after 14 and 16.
TEST_F(ToolPlayTest, SlidingPartStartsAwayAndComesHome) {
  Lobby();
  auto* go = engine::GameObject::Create("Piece");
  go->transform()->SetLocalPosition({1.f, 2.f, 3.f});
  auto* move = go->AddComponent<ObjectMove>();
  move->_posStart = {0.f, 0.f, -1.f};
  move->SetUp();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1.f, 2.f, 2.f));
  bool done = false;
  move->DoAction([&] { done = true; }, 0.25f);
  EXPECT_TRUE(go->activeSelf());
  Frames(14);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(ToolPlayTest, StretchingPieceFollowsItsTarget) {
  Lobby();
  auto* piece = engine::GameObject::Create("Hand");
  auto* target = engine::GameObject::Create("Wrist");
  target->transform()->SetPosition({0.f, -0.8f, 0.f});
  auto* stretch = piece->AddComponent<ScaleHandRobotByDis>();
  stretch->_tr = target->transform();
  stretch->_factor = 1.5f;
  Frame();
  // The distance of 0.8 times the factor 1.5 gives 1.2, written to z while x keeps its 1.
  EXPECT_NEAR(piece->transform()->localScale().z, 1.2f, 1e-6f);
  EXPECT_EQ(piece->transform()->localScale().x, 1.f);
}

TEST_F(ToolPlayTest, ToolFollowsTheScrewHeadAndSpinsWhileDriving) {
  LoadGame(MakeProduct(1));
  Flow()->StartGame();
  ASSERT_TRUE(UntilArmed());
  Screw* screw = ArmedScrew();
  ToolDrill* tool = Model()->ToolDrill();
  // Taken before the press, so the angle measured later is what the drive added.
  engine::Quaternion spin0 = tool->ObjectRotate()->localRotation();
  Down();
  Frames(11);
  EXPECT_LT(glm::length(tool->ObjectMove()->position() - screw->_objectModel->position()), 1e-5f);
  EXPECT_GT(engine::quat::Angle(spin0, tool->ObjectRotate()->localRotation()), 1.f);
  Up();
  // After the release the moving part has 20 frames to return to its resting offset, this time
  // compared in local space.
  Frames(20);
  EXPECT_LT(glm::length(tool->ObjectMove()->localPosition() - tool->OffsetObjectMove()), 1e-5f);
}

}  // namespace
}  // namespace playtest
