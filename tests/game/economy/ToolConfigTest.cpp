/*
 * Exercises the tool configuration: sorting by kind, lookup by id, the progress bar towards the
 * next rare tool, the random choice among locked rare tools, and the validation of authored data.
 * Build loads a small catalogue that most tests share. The bar depends on two saved values, the
 * index of the current threshold and the levels won since the previous one. CheckUnlockRareScrew
 * reads them and returns the bar before and after a win plus a tool to offer, while moving on to
 * the next threshold is left to the caller.
 */
#include "tests/game/core/GameFixture.h"

#include "engine/platform/Log.h"

namespace gametest {
namespace {

ToolDTO Tool(int id, TypeTool kind, bool owned = false) {
  ToolDTO t;
  t._id = id;
  t._typeTool = kind;
  t._isDefault = owned;
  return t;
}

class ToolConfigTest : public GameFixture {
 protected:
  /// Tools: 0 Common (owned), 1 Rare, 2 Super, 3 Rare, 4 Rare; thresholds 5, 12, 20.
  void Build() {
    // Thirty levels leave room for the 25 wins in a row that the threshold test plays.
    auto c = MakeCatalogue(30);
    c.tools.tools = {Tool(0, TypeTool::Common, true), Tool(1, TypeTool::Rare), Tool(2, TypeTool::Super),
                     Tool(3, TypeTool::Rare), Tool(4, TypeTool::Rare)};
    // Thresholds are running totals, so the bar spans their differences: 5, then 12 - 5 = 7, then
    // 20 - 12 = 8 wins.
    c.tools.rareThresholds = {{"", 5}, {"", 12}, {"", 20}};
    LoadGame(c);
    // Opens all three chapters, so that a long run of wins is not held up at a chapter boundary.
    Data().chapterDatas.assign(3, true);
  }
  static ToolConfig* Tools() { return ToolConfig::I(); }
};

TEST_F(ToolConfigTest, SortsIntoTheThreeKindsInCatalogueOrder) {
  Build();
  auto ids = [](const std::vector<ToolDTO>& list) {
    std::vector<int> out;
    for (const auto& t : list) out.push_back(t._id);
    return out;
  };
  EXPECT_EQ(ids(Tools()->ToolCommons()), (std::vector<int>{0}));
  EXPECT_EQ(ids(Tools()->ToolRares()), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(ids(Tools()->ToolSupers()), (std::vector<int>{2}));
  EXPECT_EQ(Tools()->GetToolByID(3)->_id, 3);
  // Capturing starts just before the failing lookup, which must return null and also log an error.
  engine::LogCapture log;
  EXPECT_EQ(Tools()->GetToolByID(9), nullptr);
  EXPECT_TRUE(log.Contains("BUGGGGGGGGGGG", engine::LogLevel::Error));
}

TEST_F(ToolConfigTest, MissionToolsHaveAtLeastOneMissionFlag) {
  ToolDTO t;
  EXPECT_FALSE(ToolConfig::CheckIsMission(t));
  t.isPlayNewLevel = true;
  t.isUnlockChapter = true;
  EXPECT_TRUE(ToolConfig::CheckIsMission(t));
  ToolDTO u;
  u.isUnlockSpecialLv = true;
  EXPECT_TRUE(ToolConfig::CheckIsMission(u));
}

TEST_F(ToolConfigTest, RareRewardsFallDueAtFiveTwelveTwenty) {
  Build();
  // Award as the win screen does: consume the threshold when the bar is full.
  std::vector<int> awardedAfter;
  for (int newLevel = 1; newLevel <= 25; ++newLevel) {
    Win();
    float p1, p2;
    const ToolDTO* rare;
    Tools()->CheckUnlockRareScrew(p1, p2, rare);
    ASSERT_NE(rare, nullptr);
    if (p2 >= 1.f) {
      awardedAfter.push_back(newLevel);
      // Both values change together. After the award at level 5 the count restarts at 0 against a
      // span of 7, so the next award falls at 5 + 7 = 12. Without the reset the old wins would
      // count again.
      ++Data().idRareToolCheck;
      Data().totalLevelDone = 0;
    }
    Reload();
  }
  EXPECT_EQ(awardedAfter, (std::vector<int>{5, 12, 20}));
  // Starts at -1 so that the zeros below must have been written by the call.
  float p1 = -1, p2 = -1;
  const ToolDTO* rare;
  Tools()->CheckUnlockRareScrew(p1, p2, rare);  // thresholds exhausted
  EXPECT_EQ(p1, 0.f);
  EXPECT_EQ(p2, 0.f);
}

TEST_F(ToolConfigTest, ReplayingAnOldLevelDoesNotMoveTheBar) {
  Build();
  for (int i = 0; i < 3; ++i) {
    Win();
    Reload();
  }
  ASSERT_EQ(Data().totalLevelDone, 3);
  float p1, p2;
  const ToolDTO* rare;
  // The level just below the highest: after the win the level selected equals the highest one.
  Flow()->SetLevel_Playing(2);
  Flow()->InitGame();
  Win();
  Tools()->CheckUnlockRareScrew(p1, p2, rare);
  EXPECT_EQ(Data().totalLevelDone, 3);
  EXPECT_FLOAT_EQ(p1, 2.f / 5.f);
  EXPECT_FLOAT_EQ(p2, 3.f / 5.f);
  Reload();
  Flow()->SetLevel_Playing(0);
  Flow()->InitGame();
  Win();
  Tools()->CheckUnlockRareScrew(p1, p2, rare);
  EXPECT_FLOAT_EQ(p1, 3.f / 5.f);
  EXPECT_FLOAT_EQ(p2, 3.f / 5.f);
}

TEST_F(ToolConfigTest, TheRandomRareToolIsTheFirstLockedOneFromARandomStart) {
  Build();
  auto& owned = Data().toolData;
  owned[3]._isUnlocked = true;
  std::set<int> drawn;
  // Tools 1 and 4 are the locked rare ones. If the three starts are equally likely, tool 1 comes
  // up a third of the time, and missing it in 40 draws has a chance of about one in ten million.
  for (int i = 0; i < 40; ++i) drawn.insert(Tools()->GetRandomRareToolLocked()->_id);
  EXPECT_EQ(drawn, (std::set<int>{1, 4}));  // start at 3 moves on to 4; start at 4 is 4

  owned[4]._isUnlocked = true;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Tools()->GetRandomRareToolLocked()->_id, 1);  // wraps to the start
  owned[1]._isUnlocked = true;
  EXPECT_EQ(Tools()->GetRandomRareToolLocked(), nullptr);
  float p1, p2;
  // Points at a real tool first, so the null below has to come from the call.
  const ToolDTO* rare = &Tools()->ToolsConfigs()[0];
  Tools()->CheckUnlockRareScrew(p1, p2, rare);
  EXPECT_EQ(rare, nullptr);
}

TEST_F(ToolConfigTest, ThresholdsThatDoNotIncreaseGiveNoBar) {
  Build();
  Tools()->_rareToolConfig = {{"", 0}, {"", 5}, {"", 5}};
  Data().totalLevelDone = 3;
  float p1, p2;
  const ToolDTO* rare;
  // At index 0 the span is 0 and at index 2 it is 5 - 5 = 0, which would mean dividing by zero.
  // Index 1 is left out because its span of 5 is valid.
  for (int k : {0, 2}) {
    Data().idRareToolCheck = k;
    Tools()->CheckUnlockRareScrew(p1, p2, rare);
    EXPECT_EQ(p2, 0.f) << k;
  }
}

TEST(ToolAuthoring, ValidationNamesNumbersAndWarns) {
  std::vector<ToolDTO> tools(2);
  tools[0]._typeTool = TypeTool::Rare;
  tools[0]._typeDrill = TypeToolDrill::DrillMachine;
  tools[0]._toolDrill = "drill_turbo";
  // Validation replaces an authored id with the position in the list, so this 5 becomes 0.
  tools[0]._id = 5;
  // A value above 100 draws a warning but is kept as it is.
  tools[1]._percentPerfectPlus = 101;
  std::vector<RareToolProgress> thresholds{{"", 12}};
  engine::LogCapture log;
  ToolConfig::Validate(tools, thresholds);
  EXPECT_EQ(tools[0].name, "Rare---DrillMachine---drill_turbo");
  EXPECT_EQ(tools[0]._id, 0);
  EXPECT_EQ(tools[1]._id, 1);
  EXPECT_EQ(tools[1]._percentPerfectPlus, 101);
  EXPECT_TRUE(log.Contains("Not greater than 100 ", engine::LogLevel::Warning));
  EXPECT_EQ(thresholds[0].name, "Level 12");
}

}  // namespace
}  // namespace gametest
