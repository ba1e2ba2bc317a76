/*
 * Answers lookups in the authored level, chapter and difficulty lists, and works out from the
 * saved game data how far the player may go. Lookups return references into those lists and turn
 * an out-of-range index into a usable entry, so callers get no null. Two static helpers work on
 * lists passed in by the caller and fill in derived names, ids and bonuses.
 */
#include "game/core/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "game/core/Constrains.h"
#include "game/core/DataManager.h"

namespace game {

namespace {
// The static gives one default-built entry per type, so the returned reference stays valid after
// the call.
template <class T>
const T& Fallback(const char* what) {
  engine::Log::Error(std::string("BUG: the ") + what + " catalogue is empty");
  static const T empty{};
  return empty;
}
}  // namespace

const LevelDTO& LevelManager::GetLevelByID(int id) const {
  if (_levelDTOs.empty()) return Fallback<LevelDTO>("level");
  int count = static_cast<int>(_levelDTOs.size());
  // Test mode ignores the requested id.
  if (_isTest) return _levelDTOs[static_cast<size_t>(std::clamp(_levelTest, 0, count - 1))];
  if (id < 0) id = 0;
  if (id < count) return _levelDTOs[static_cast<size_t>(id)];
  // A one-level catalogue has nothing before its last level to wrap onto.
  if (count == 1) return _levelDTOs[0];
  // With 10 levels, id 9 is still the last level, while id 10 gives 10 % 9 = 1.
  return _levelDTOs[static_cast<size_t>(id % (count - 1))];
}

int LevelManager::FindHigherLevelCanPlay() const {
  auto* data = DataManager::I();
  const auto& products = data->GameData().productData;
  int top = data->GameData().level;  // LEVEL of the flow controller
  // With no products this is -1, so the loop is skipped and 0 is returned.
  top = std::min<int64_t>(top, static_cast<int64_t>(products.size()) - 1);
  for (int i = top; i >= 0; --i)
    if (data->IsUnlockChapter(i) && products[static_cast<size_t>(i)]._isUnlocked) return i;
  return 0;
}

int LevelManager::GetHigherChapterUnlocked() const {
  const auto& chapters = DataManager::I()->GameData().chapterDatas;
  for (size_t i = chapters.size(); i-- > 0;)
    if (chapters[i]) return static_cast<int>(i);
  return 0;
}

int LevelManager::ChapterIndexOfLevel(int level) const {
  int chapter = static_cast<int>(std::floor(static_cast<float>(level) / static_cast<float>(Constrains::TotalLevelInOneChapter)));
  int last = static_cast<int>(_chapterDTOs.size()) - 1;
  // The inner max keeps the bounds in order when there are no chapters, as clamp needs low <=
  // high.
  return std::clamp(chapter, 0, std::max(last, 0));
}

const ChapterDTO& LevelManager::GetChapterByLevel(int level) const { return GetChapterByID(ChapterIndexOfLevel(level)); }

const ChapterDTO& LevelManager::GetChapterByID(int id) const {
  if (_chapterDTOs.empty()) return Fallback<ChapterDTO>("chapter");
  if (id < 0) id = 0;
  // Unlike levels, chapters past the end stay on the last one.
  if (static_cast<size_t>(id) >= _chapterDTOs.size()) return _chapterDTOs.back();
  return _chapterDTOs[static_cast<size_t>(id)];
}

const LevelDifficult& LevelManager::GetLevelDifficultByType(TypeLevelDifficult type) const {
  for (const auto& p : _levelDifficults)
    if (p.type == type) return p;
  engine::Log::Warning("Not find in config " + ToString(type));
  if (_levelDifficults.empty()) return Fallback<LevelDifficult>("difficulty");
  return _levelDifficults.front();
}

void LevelManager::NameAndNumber(std::vector<LevelDTO>& levels, std::vector<ChapterDTO>& chapters,
                                 std::vector<LevelDifficult>& profiles) {
  for (size_t i = 0; i < levels.size(); ++i) {
    // Names count from 1 and ids from 0: the third level is "Level 3" with id 2.
    levels[i].name = "Level " + std::to_string(i + 1);
    levels[i].id = static_cast<int>(i);
  }
  for (size_t j = 0; j < chapters.size(); ++j) chapters[j].name = "Chapter " + std::to_string(j + 1);
  for (auto& p : profiles) p.name = ToString(p.type);
}

void LevelManager::AutoGenValueSpecialBonus(std::vector<LevelDTO>& levels) {
  for (auto& level : levels) {
    double bonus = std::trunc(level.baseCoin * 4.0);
    // Truncation of a value past the int range is undefined: saturate.
    if (!(bonus == bonus)) bonus = 0.0;
    // NaN became 0 above because clamp would let it through; a baseCoin of 12.6 gives 50.4, stored
    // as 50.
    bonus = std::clamp(bonus, static_cast<double>(std::numeric_limits<int>::min()),
                       static_cast<double>(std::numeric_limits<int>::max()));
    level.moneyBonus = static_cast<int>(bonus);
  }
}

}  // namespace game
