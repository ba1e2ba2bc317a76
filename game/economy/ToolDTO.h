#pragma once
// One drill tool of the catalogue; its position in the catalogue is its identifier.
#include <string>

#include "game/core/Enums.h"

namespace game {

struct ToolDTO {
  std::string name;
  int _id = 0;
  TypeTool _typeTool = TypeTool::Common;
  TypeToolDrill _typeDrill = TypeToolDrill::RobotArm;
  /// Name of the tool's object template in the prefab library.
  std::string _toolDrill;
  /// Sprite name.
  std::string _icon;
  int _percentPerfectPlus = 0;
  bool _isDefault = false;
  bool _isShowIcon = false;
  int _cost = 0;
  bool isConsucutiveDay = false;
  int valueConsucutiveDay = 0;
  bool isCompleteLevel = false;
  int valueCompleteLevel = 0;
  bool isPlayNewLevel = false;
  int valuePlayNewLevel = 0;
  bool isUpgradeFeatures = false;
  int valueUpgradeFeatures = 0;
  bool isUnlockChapter = false;
  int valueUnlockChapter = 0;
  bool isUnlockSpecialLv = false;
  int valueUnlockSpecialLv = 0;
};

}  // namespace game
