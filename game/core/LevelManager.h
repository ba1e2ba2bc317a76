#pragma once
// Level catalogue: levels, chapters of twelve, difficulty profiles. Read-only while the game runs.
#include <vector>

#include "game/core/ChapterDTO.h"
#include "game/core/LevelDTO.h"
#include "game/core/LevelDifficult.h"
#include "game/core/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
 public:
  // Authored.
  bool _isTest = false;
  int _levelTest = 0;
  std::vector<LevelDifficult> _levelDifficults;
  std::vector<LevelDTO> _levelDTOs;
  std::vector<ChapterDTO> _chapterDTOs;

  const std::vector<LevelDTO>& LevelDTOs() const { return _levelDTOs; }
  const std::vector<ChapterDTO>& ChapterDTOs() const { return _chapterDTOs; }

  /// An index past the end wraps onto the levels before the last.
  const LevelDTO& GetLevelByID(int id) const;
  /// Highest index at or below LEVEL whose chapter is unlocked and whose product is unlocked.
  int FindHigherLevelCanPlay() const;
  int GetHigherChapterUnlocked() const;
  const ChapterDTO& GetChapterByLevel(int level) const;
  const ChapterDTO& GetChapterByID(int id) const;
  /// First profile of that type; otherwise "Not find in config " + name and the first profile.
  const LevelDifficult& GetLevelDifficultByType(TypeLevelDifficult type) const;

  /// floor(level / 12) in float, clamped into the chapter catalogue.
  int ChapterIndexOfLevel(int level) const;

  // Authoring operations.
  static void NameAndNumber(std::vector<LevelDTO>& levels, std::vector<ChapterDTO>& chapters,
                            std::vector<LevelDifficult>& profiles);
  static void AutoGenValueSpecialBonus(std::vector<LevelDTO>& levels);
};

}  // namespace game
