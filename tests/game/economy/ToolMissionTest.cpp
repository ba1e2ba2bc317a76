/*
 * Tests the mission rules as plain functions of a tool and a set of counters, with no game loaded.
 * A table supplies the flag, target, counter and texts of each mission kind, and one loop runs the
 * same checks over its rows. Further tests cover a tool with several flags, where progress and
 * description follow different orders, and tools with no flag or a zero target.
 */
#include <gtest/gtest.h>

#include "game/economy/ToolMission.h"

namespace {

using game::MissionData;
using game::ToolDTO;
using game::ToolMission;

// One tool per mission kind, with target 4.
struct KindCase {
  const char* kind;
  // Pointers to members let one loop set the right fields for any kind. The flag, target and
  // counter in a row must belong together, or the test would fill one mission and measure another.
  bool ToolDTO::*flag;
  int ToolDTO::*target;
  int MissionData::*counter;
  // Kept apart from the pop-up text because the two differ for some kinds, such as "complete" and
  // "special".
  const char* description;
  const char* popUp;
};

const KindCase kKinds[] = {
    {"complete", &ToolDTO::isCompleteLevel, &ToolDTO::valueCompleteLevel, &MissionData::completeLevel,
     "Complete levels 4 times!", "Complete 4 times!"},
    {"new", &ToolDTO::isPlayNewLevel, &ToolDTO::valuePlayNewLevel, &MissionData::playNewLevel, "Complete 4 levels!",
     "Complete 4 levels!"},
    {"days", &ToolDTO::isConsucutiveDay, &ToolDTO::valueConsucutiveDay, &MissionData::consuccutiveDay,
     "Play 4 consecutive days!", "Play 4 consecutive days!"},
    {"chapter", &ToolDTO::isUnlockChapter, &ToolDTO::valueUnlockChapter, &MissionData::unlockChapter,
     "Unlock factory 4 times!", "Unlock factory 4 times!"},
    {"upgrade", &ToolDTO::isUpgradeFeatures, &ToolDTO::valueUpgradeFeatures, &MissionData::upgradeFeatures,
     "Upgrade features 4 times!", "Upgrade features 4 times!"},
    {"special", &ToolDTO::isUnlockSpecialLv, &ToolDTO::valueUnlockSpecialLv, &MissionData::unlockSpecialLevel,
     "Unlock 4 special level!", "Unlock Special Level 4 times!"},
};

TEST(ToolMission, EachKindHasItsTextsAndCountsItsOwnCounter) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.kind);
    ToolDTO tool;
    tool.*(k.flag) = true;
    tool.*(k.target) = 4;
    EXPECT_EQ(ToolMission::Description(tool), k.description);
    EXPECT_EQ(ToolMission::PopUpText(tool), k.popUp);
    MissionData m;
    m.*(k.counter) = 3;
    // 3 of 4 gives 0.75 and is not enough; 4 of 4 is, so the target itself counts as reached.
    EXPECT_FLOAT_EQ(ToolMission::Progress(tool, m), 0.75f);
    EXPECT_FALSE(ToolMission::IsReached(tool, m));
    m.*(k.counter) = 4;
    EXPECT_TRUE(ToolMission::IsReached(tool, m));
    // Every other counter is no help.
    MissionData others;
    // Gives the other five counters 100, far above the target of 4, and leaves this kind's own at
    // 0.
    for (const auto& o : kKinds)
      if (o.counter != k.counter) others.*(o.counter) = 100;
    EXPECT_FALSE(ToolMission::IsReached(tool, others));
  }
}

TEST(ToolMission, WithSeveralKindsTheFirstInItsOrderCounts) {
  // The progress order puts consecutive days before upgrades and play-new-level last; the
  // description line puts play-new-level second.
  ToolDTO tool;
  tool.isUpgradeFeatures = true;
  tool.valueUpgradeFeatures = 10;
  tool.isConsucutiveDay = true;
  tool.valueConsucutiveDay = 2;
  tool.isPlayNewLevel = true;
  tool.valuePlayNewLevel = 5;
  MissionData m;
  m.consuccutiveDay = 1;
  m.upgradeFeatures = 10;
  m.playNewLevel = 5;
  // Days stand at 1 of 2, so the result is 0.5, although upgrades (10 of 10) and new levels (5 of
  // 5) are already complete. One full mission does not make up for the one that is measured.
  EXPECT_FLOAT_EQ(ToolMission::Progress(tool, m), 0.5f);
  EXPECT_FALSE(ToolMission::IsReached(tool, m));
  EXPECT_EQ(ToolMission::Description(tool), "Complete 5 levels!");
  // The pop-up names the days mission, the same one that progress measures here, while the
  // description names another.
  EXPECT_EQ(ToolMission::PopUpText(tool), "Play 2 consecutive days!");
}

TEST(ToolMission, NoMissionOrANonPositiveTargetIsNeverReached) {
  MissionData m;
  // A high count, so that the zeros below come from the absent flag or the zero target and not
  // from a lack of play.
  m.completeLevel = 50;
  ToolDTO none;
  EXPECT_FLOAT_EQ(ToolMission::Progress(none, m), 0.f);
  EXPECT_FALSE(ToolMission::IsReached(none, m));
  EXPECT_EQ(ToolMission::Description(none), "");
  ToolDTO zero;
  zero.isCompleteLevel = true;
  // Both 50 / 0 and a bare 50 >= 0 would go wrong here; a zero target has to read as no progress
  // and not reached.
  zero.valueCompleteLevel = 0;
  EXPECT_FLOAT_EQ(ToolMission::Progress(zero, m), 0.f);
  EXPECT_FALSE(ToolMission::IsReached(zero, m));
}

}  // namespace
