/*
 * Checks how level and chapter look-ups answer at and beyond the ends of the catalogue, and how
 * the authoring helpers fill in names, ids and bonuses. The fixture tests hand a generated
 * catalogue to BuildStores and then query LevelManager and DataManager; save state such as the
 * current level and chapter flags is edited in place through GameData(). The authoring test needs
 * no stores, because it calls static functions on plain vectors.
 */
#include "tests/game/core/GameFixture.h"

#include "engine/platform/Log.h"

namespace gametest {
namespace {

class LevelManagerTest : public GameFixture {};

TEST_F(LevelManagerTest, GetLevelByIDWrapsOntoTheLevelsBeforeTheLast) {
  BuildStores(MakeCatalogue(20));
  auto* levels = LevelManager::I();
  struct Case {
    int id, expected;
  };
  // Ids inside the catalogue map to themselves. Past the end the cycle is 19 long, not 20, so the
  // last level is left out: 20 mod 19 gives 1 and 25 mod 19 gives 6. A negative id gives level 0.
  for (Case c : {Case{0, 0}, Case{19, 19}, Case{20, 1}, Case{25, 6}, Case{-3, 0}})
    EXPECT_EQ(levels->GetLevelByID(c.id).id, c.expected) << c.id;

  // With _isTest set, _levelTest replaces the requested id, even one that is valid in itself.
  levels->_isTest = true;
  levels->_levelTest = 4;
  EXPECT_EQ(levels->GetLevelByID(19).id, 4);
}

TEST_F(LevelManagerTest, ChapterLookUpsClamp) {
  auto c = MakeCatalogue(24, {}, 5);
  BuildStores(c);
  auto* levels = LevelManager::I();
  // Addresses are compared, so the look-ups must return references to the stored chapters and not
  // to copies.
  EXPECT_EQ(&levels->GetChapterByID(99), &levels->ChapterDTOs()[4]);
  EXPECT_EQ(&levels->GetChapterByLevel(-1), &levels->ChapterDTOs()[0]);
  EXPECT_EQ(&levels->GetChapterByLevel(12), &levels->ChapterDTOs()[1]);
  EXPECT_EQ(&levels->GetChapterByLevel(1000), &levels->ChapterDTOs()[4]);

  auto& chapters = DataManager::I()->GameData().chapterDatas;
  // The flags have a gap on purpose: the highest set index wins, not the end of the first unbroken
  // run. With no flag set the answer is still chapter 0.
  chapters = {true, false, false, false, true};
  EXPECT_EQ(levels->GetHigherChapterUnlocked(), 4);
  chapters = {false, false};
  EXPECT_EQ(levels->GetHigherChapterUnlocked(), 0);
}

TEST_F(LevelManagerTest, IsUnlockChapterReadsTheClampedChapter) {
  BuildStores(MakeCatalogue(24));  // two chapters
  auto* data = DataManager::I();
  data->GameData().chapterDatas = {true, false, true};  // one flag more than chapters: kept
  // The argument is a level, not a chapter index: 11 is the last level of chapter 0 and 12 the
  // first of chapter 1.
  EXPECT_TRUE(data->IsUnlockChapter(11));
  EXPECT_FALSE(data->IsUnlockChapter(12));
  EXPECT_TRUE(data->IsUnlockChapter(-1));
  EXPECT_FALSE(data->IsUnlockChapter(40));  // beyond the last chapter: the last chapter's flag
  // Unlocking clamps as reading does, so level 40 sets the flag of chapter 1; the surplus third
  // flag stays and the list does not grow.
  data->UnlockChapter(40);
  EXPECT_EQ(data->GameData().chapterDatas, (std::vector<bool>{true, true, true}));
}

TEST_F(LevelManagerTest, UnknownDifficultyFallsBackToTheFirstProfile) {
  auto c = MakeCatalogue(3);
  c.levels.difficulties[0].duration = 2.f;
  LevelDifficult hard;
  hard.type = TypeLevelDifficult::Hard;
  hard.duration = 0.5f;
  c.levels.difficulties.push_back(hard);
  BuildStores(c);
  engine::LogCapture log;
  EXPECT_EQ(LevelManager::I()->GetLevelDifficultByType(TypeLevelDifficult::Hard).duration, 0.5f);
  EXPECT_EQ(LevelManager::I()->GetLevelDifficultByType(TypeLevelDifficult::Medium).duration, 2.f);
  EXPECT_TRUE(log.Contains("Not find in config Medium"));
}

TEST_F(LevelManagerTest, FindHigherLevelCanPlayWalksDownFromLevel) {
  BuildStores(MakeCatalogue(24, {10}));
  auto& gd = DataManager::I()->GameData();
  // The walk goes from 15 down through the locked chapter's levels and stops at 11, the last level
  // of chapter 0.
  gd.level = 15;  // chapter 1 is locked
  EXPECT_EQ(LevelManager::I()->FindHigherLevelCanPlay(), 11);
  gd.level = 10;  // a locked special level is skipped
  EXPECT_EQ(LevelManager::I()->FindHigherLevelCanPlay(), 9);
  gd.level = 500;  // a level from a larger catalogue
  // With chapter 1 open, the walk can stop at 23, the last of the 24 levels.
  gd.chapterDatas[1] = true;
  EXPECT_EQ(LevelManager::I()->FindHigherLevelCanPlay(), 23);
}

TEST(LevelAuthoring, NamesNumbersAndSpecialBonus) {
  std::vector<LevelDTO> levels(2);
  // A wrong id on purpose: numbering overwrites it with the index. Ids count from 0, while the
  // names count from 1.
  levels[0].id = 7;
  levels[0].baseCoin = 12.7;
  levels[1].baseCoin = 100;
  std::vector<ChapterDTO> chapters(2);
  std::vector<LevelDifficult> profiles(1);
  profiles[0].type = TypeLevelDifficult::Medium;
  LevelManager::NameAndNumber(levels, chapters, profiles);
  EXPECT_EQ(levels[0].name, "Level 1");
  EXPECT_EQ(levels[0].id, 0);
  EXPECT_EQ(levels[1].id, 1);
  EXPECT_EQ(chapters[1].name, "Chapter 2");
  EXPECT_EQ(profiles[0].name, "Medium");

  // The bonus is four times baseCoin, so 100 gives 400.
  LevelManager::AutoGenValueSpecialBonus(levels);
  EXPECT_EQ(levels[0].moneyBonus, 50);  // 50.8 truncated
  EXPECT_EQ(levels[1].moneyBonus, 400);
  levels[0].baseCoin = 1e12;  // past the int range: held at its limit
  LevelManager::AutoGenValueSpecialBonus(levels);
  EXPECT_EQ(levels[0].moneyBonus, INT32_MAX);
}

}  // namespace
}  // namespace gametest
