#pragma once
// What a mission tool asks of the player: the mission that counts, its progress and the texts the
// tool collection shows for it.
#include <string>

#include "game/core/MissionData.h"
#include "game/economy/ToolDTO.h"

namespace game {

class ToolMission {
 public:
  struct Goal {
    int counter = 0;
    int target = 0;
  };

  /// The counted mission: the first set kind in the order complete-level, consecutive-day,
  /// unlock-chapter, upgrade-features, unlock-special-level, then play-new-level (last, so a tool
  /// whose only mission it is can be earned too). False for a tool with no mission.
  static bool CountedGoal(const ToolDTO& tool, const MissionData& missions, Goal& goal);
  /// counter / target of the counted mission; 0 without one or with a target below 1.
  static float Progress(const ToolDTO& tool, const MissionData& missions);
  /// The counted mission's target is reached (a target below 1 never is).
  static bool IsReached(const ToolDTO& tool, const MissionData& missions);

  /// The description line ("Complete levels 15 times!"); empty for a tool with no mission.
  static std::string Description(const ToolDTO& tool);
  /// The mission pop-up's text ("Complete 15 times!"); empty for a tool with no mission.
  static std::string PopUpText(const ToolDTO& tool);
};

}  // namespace game
