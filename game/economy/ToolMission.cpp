/*
 * Ties each mission kind to its flag and target in ToolDTO and its counter in MissionData, using
 * pointers to members so that one loop can handle them all. CountedGoal finds the mission that
 * counts, and Progress and IsReached both work from its result. The texts take a separate path
 * through Words, which needs only the tool and not the player's counters.
 */
#include "game/economy/ToolMission.h"

namespace game {

namespace {

// A new kind needs a constant below, an entry in CountedGoal and in both text lists, and its flag
// in ToolConfig::CheckIsMission, or the mission check passes over it.
struct Kind {
  bool ToolDTO::*flag;
  int ToolDTO::*target;
  int MissionData::*counter;
};

constexpr Kind kCompleteLevel{&ToolDTO::isCompleteLevel, &ToolDTO::valueCompleteLevel, &MissionData::completeLevel};
constexpr Kind kPlayNewLevel{&ToolDTO::isPlayNewLevel, &ToolDTO::valuePlayNewLevel, &MissionData::playNewLevel};
constexpr Kind kConsecutiveDay{&ToolDTO::isConsucutiveDay, &ToolDTO::valueConsucutiveDay,
                               &MissionData::consuccutiveDay};
constexpr Kind kUnlockChapter{&ToolDTO::isUnlockChapter, &ToolDTO::valueUnlockChapter, &MissionData::unlockChapter};
constexpr Kind kUpgradeFeatures{&ToolDTO::isUpgradeFeatures, &ToolDTO::valueUpgradeFeatures,
                                &MissionData::upgradeFeatures};
constexpr Kind kUnlockSpecial{&ToolDTO::isUnlockSpecialLv, &ToolDTO::valueUnlockSpecialLv,
                              &MissionData::unlockSpecialLevel};

struct Worded {
  Kind kind;
  const char* before;
  const char* after;
};

// The first listed kind whose flag is set supplies the text, so the list order matters only for a
// tool with several flags. A consecutive-day target of 3 gives "Play 3 consecutive days!".
std::string Words(const ToolDTO& tool, std::initializer_list<Worded> order) {
  for (const auto& w : order)
    if (tool.*(w.kind.flag)) return w.before + std::to_string(tool.*(w.kind.target)) + w.after;
  return {};
}

}  // namespace

bool ToolMission::CountedGoal(const ToolDTO& tool, const MissionData& missions, Goal& goal) {
  for (const Kind& k : {kCompleteLevel, kConsecutiveDay, kUnlockChapter, kUpgradeFeatures, kUnlockSpecial,
                        kPlayNewLevel}) {
    // A false result leaves goal untouched, so callers test the result before they read it.
    if (!(tool.*(k.flag))) continue;
    goal.counter = missions.*(k.counter);
    goal.target = tool.*(k.target);
    return true;
  }
  return false;
}

float ToolMission::Progress(const ToolDTO& tool, const MissionData& missions) {
  Goal g;
  if (!CountedGoal(tool, missions, g) || g.target < 1) return 0.f;
  // The share is not capped: 3 of 12 gives 0.25, and 15 of 12 gives 1.25.
  return static_cast<float>(g.counter) / static_cast<float>(g.target);
}

bool ToolMission::IsReached(const ToolDTO& tool, const MissionData& missions) {
  Goal g;
  // Without the target test, a flagged tool left at the default target of 0 would be reached at
  // once, since 0 >= 0.
  return CountedGoal(tool, missions, g) && g.target >= 1 && g.counter >= g.target;
}

std::string ToolMission::Description(const ToolDTO& tool) {
  return Words(tool, {{kCompleteLevel, "Complete levels ", " times!"},
                      {kPlayNewLevel, "Complete ", " levels!"},
                      {kConsecutiveDay, "Play ", " consecutive days!"},
                      {kUnlockChapter, "Unlock factory ", " times!"},
                      {kUpgradeFeatures, "Upgrade features ", " times!"},
                      {kUnlockSpecial, "Unlock ", " special level!"}});
}

std::string ToolMission::PopUpText(const ToolDTO& tool) {
  return Words(tool, {{kCompleteLevel, "Complete ", " times!"},
                      {kConsecutiveDay, "Play ", " consecutive days!"},
                      {kUnlockChapter, "Unlock factory ", " times!"},
                      {kUpgradeFeatures, "Upgrade features ", " times!"},
                      {kUnlockSpecial, "Unlock Special Level ", " times!"},
                      {kPlayNewLevel, "Complete ", " levels!"}});
}

}  // namespace game
