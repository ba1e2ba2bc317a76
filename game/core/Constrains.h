#pragma once
// Game constants. Some are unread and kept only because they are part of the game's vocabulary.

namespace game {

class Constrains {
 public:
  static constexpr float SpeedRotateScrew = 500.0f;
  static constexpr float DisScrewMoveDone = 0.19f;
  static constexpr float SpeedRotateModel = 10.0f;
  static constexpr float TimeWaitScrewDone = 0.25f;
  static constexpr float TimeMoveCam = 0.5f;
  static constexpr float TimeMoveTuvit = 0.5f;
  static constexpr float TimeMoveObjectMove = 0.25f;
  static constexpr int CostUnlockTool = 1000;
  static constexpr int MoneyPlusWatchAds = 500;
  static constexpr int TotalLevelInOneChapter = 12;
  static constexpr int TotalToolInOnePage = 10;
  static constexpr float SpeedRotateObjectByHand = 50.0f;
};

}  // namespace game
