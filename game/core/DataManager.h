#pragma once
// Save store: owns the live GameData, loads it once at creation, reconciles it with the level,
// chapter and tool catalogues, and stores it under "DataVintora" when asked.
#include <string>

#include "game/core/GameData.h"
#include "game/core/Singleton.h"

namespace game {

class DataManager : public Singleton<DataManager> {
 public:
  static constexpr const char* KEY_DATA = "DataVintora";
  /// Where an unreadable save is kept aside before a new game starts.
  static constexpr const char* KEY_DATA_CORRUPT = "DataVintora_corrupt";

  void Awake() override;

  /// Load or create, reconcile, then save.
  void InitData();
  void SaveData();

  bool IsUnlockChapter(int level) const;
  /// Does not save; the callers do.
  void UnlockChapter(int level);
  /// Deletes every stored setting of the app, not only the save.
  void ClearData();

  game::GameData& GameData() { return _gameData; }
  const game::GameData& GameData() const { return _gameData; }
  void SetGameData(game::GameData data) { _gameData = std::move(data); }
  game::MissionData& MissionData() { return _gameData.missionData; }
  void SetMissionData(game::MissionData m) { _gameData.missionData = m; }

 private:
  void NewGame();
  void Reconcile();
  int ChapterSlot(int level) const;
  game::GameData _gameData;
};

}  // namespace game
