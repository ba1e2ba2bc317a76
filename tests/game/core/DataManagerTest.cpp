/*
 * Checks how the save store moves the game's data between memory and the text stored under
 * KEY_DATA: a new game, a round trip, a changed catalogue, and text that is partial or unreadable.
 * Each test builds the stores from a small catalogue and compares the stored text or the loaded
 * GameData. Stored settings outlive an engine reset, so building the stores again acts as a second
 * process. The save store loads as soon as it wakes, so text under test has to be stored before
 * that.
 */
#include "tests/game/core/GameFixture.h"

#include "engine/platform/Log.h"

namespace gametest {
namespace {

class DataManagerTest : public GameFixture {
 protected:
  /// A new process on the same stored settings.
  void Relaunch(const Catalogue& c) {
    // Only the engine is reset. The stored settings and the manual clock keep their values, so the
    // second DataManager loads what the first one left.
    engine::Engine::Reset();
    BuildStores(c);
  }
};

TEST_F(DataManagerTest, NewGameMatchesTheStoredFormat) {
  BuildStores(MakeCatalogue(3, {2}, 2));
  // Level 2 is special, tool 1 is not a default and chapter 1 is not the first, so these three
  // start locked. The whole text is compared, so field order and odd spellings such as
  // consuccutiveDay are part of the format.
  EXPECT_EQ(SavedText(),
            R"({"level":0,"money":0,"capacity_multiplier_level":0,"quality_bonus_level":0,"marketing_factor_level":0,)"
            R"("vibration":false,"soundOn":false,"notification":false,"musicOn":false,"toolSelected":0,)"
            R"("timeQuitGame":"12/17/2024 10:00:00","productData":[{"_id":0,"_isUnlocked":true,"_isPass":false},)"
            R"({"_id":1,"_isUnlocked":true,"_isPass":false},{"_id":2,"_isUnlocked":false,"_isPass":false}],)"
            R"("mascots":[],"toolData":[{"_id":0,"_isUnlocked":true},{"_id":1,"_isUnlocked":false}],)"
            R"("chapterDatas":[true,false],"missionData":{"consuccutiveDay":0,"completeLevel":0,"upgradeFeatures":0,)"
            R"("unlockChapter":0,"unlockSpecialLevel":0,"playNewLevel":0},"totalLevelDone":0,"idRareToolCheck":0})");
}

TEST_F(DataManagerTest, AGameSaveRoundTripsByteForByte) {
  auto c = MakeCatalogue(3, {2}, 2);
  BuildStores(c);
  auto& gd = DataManager::I()->GameData();
  gd.level = 2;
  // The largest 64-bit value would be rounded if loading or saving passed it through a double.
  gd.money = INT64_MAX;
  gd.toolSelected = 1;
  gd.productData[1]._isPass = true;
  gd.mascots.emplace_back(3, true);
  // One entry more than the two chapters of the catalogue: loading must not cut the list down to
  // the catalogue's size.
  gd.chapterDatas = {true, true, false};
  gd.missionData = {1, 2, 3, 4, 5, 6};
  gd.totalLevelDone = 7;
  gd.idRareToolCheck = 1;
  // 3661 seconds turn 10:00:00 into 11:01:01, so hour, minute and second all differ from the
  // starting time.
  engine::Clock::Advance(3661);
  gd.timeQuitGame = engine::Clock::Now().ToString();
  DataManager::I()->SaveData();
  const std::string written = SavedText();
  // Copied, because gd refers into the store that Relaunch replaces.
  GameData before = gd;

  Relaunch(c);
  EXPECT_EQ(SavedText(), written);
  EXPECT_EQ(DataManager::I()->GameData(), before);
}

TEST_F(DataManagerTest, AnOlderCatalogueIsExtendedEntryByEntry) {
  BuildStores(MakeCatalogue(10, {3}));
  DataManager::I()->GameData().productData[2]._isPass = true;
  DataManager::I()->GameData().productData[3]._isUnlocked = true;  // unlocked by video meanwhile
  DataManager::I()->SaveData();

  // The larger catalogue adds level 10 (ordinary, so open), level 11 (special, so locked) and a
  // third tool that is a default and so starts unlocked.
  auto bigger = MakeCatalogue(12, {3, 11});
  bigger.levels.levels[10].id = 10;
  bigger.tools.tools.push_back(ToolDTO{});
  bigger.tools.tools.back()._isDefault = true;
  Relaunch(bigger);
  const auto& gd = DataManager::I()->GameData();
  ASSERT_EQ(gd.productData.size(), 12u);
  EXPECT_EQ(gd.productData[2], ProductData(2, true, true));
  // Level 3 is special in both catalogues, yet the saved unlock wins over the catalogue's starting
  // state.
  EXPECT_EQ(gd.productData[3], ProductData(3, true, false));
  EXPECT_EQ(gd.productData[10], ProductData(10, true, false));
  EXPECT_EQ(gd.productData[11], ProductData(11, false, false));
  ASSERT_EQ(gd.toolData.size(), 3u);
  EXPECT_EQ(gd.toolData[2], ToolData(2, true));
}

TEST_F(DataManagerTest, ASelectedToolTheCatalogueLacksFallsBackToADefaultTool) {
  auto c = MakeCatalogue(3);
  // With tool 1 as the only default, falling back to a default tool can be told apart from falling
  // back to index 0.
  c.tools.tools[0]._isDefault = false;
  c.tools.tools[1]._isDefault = true;
  BuildStores(c);
  GameData gd = DataManager::I()->GameData();
  gd.toolSelected = 99;
  // The edited copy goes straight into the settings. The running store is untouched and sees the
  // change only after the relaunch.
  engine::PlayerPrefs::SetString(DataManager::KEY_DATA, gd.ToText());
  engine::LogCapture log;
  Relaunch(c);
  EXPECT_EQ(DataManager::I()->GameData().toolSelected, 1);
  // The replacement is written back during loading, without a call to SaveData.
  EXPECT_NE(SavedText().find("\"toolSelected\":1"), std::string::npos);
  EXPECT_TRUE(log.Contains("Saved tool 99", engine::LogLevel::Warning));
}

TEST_F(DataManagerTest, AnUnreadableQuitTimeIsReplacedAndSaved) {
  auto c = MakeCatalogue(3);
  BuildStores(c);
  GameData gd = DataManager::I()->GameData();
  gd.timeQuitGame = "abc";
  engine::PlayerPrefs::SetString(DataManager::KEY_DATA, gd.ToText());
  // Ten minutes on, the replacement time 10:10:00 cannot be confused with the 10:00:00 of the
  // first start.
  engine::Clock::Advance(600);

  Relaunch(c);
  EXPECT_EQ(DataManager::I()->GameData().timeQuitGame, "12/17/2024 10:10:00");
  EXPECT_NE(SavedText().find("\"timeQuitGame\":\"12/17/2024 10:10:00\""), std::string::npos);
}

TEST_F(DataManagerTest, AMissingMissionRecordReadsAsZeroes) {
  auto c = MakeCatalogue(3);
  engine::PlayerPrefs::SetString(DataManager::KEY_DATA, R"({"level":2,"money":50})");
  BuildStores(c);
  const auto& gd = DataManager::I()->GameData();
  EXPECT_EQ(gd.level, 2);
  EXPECT_EQ(gd.money, 50);
  EXPECT_EQ(gd.missionData, MissionData{});
  EXPECT_EQ(gd.productData.size(), 3u);
  EXPECT_EQ(gd.chapterDatas, (std::vector<bool>{true}));  // chapter 0 stays playable
  EXPECT_TRUE(DataManager::I()->IsUnlockChapter(0));
}

TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsideAndANewGameStarts) {
  // In order: broken syntax, a root that is not an object, text for a number, one more than
  // INT64_MAX, a number for a flag, and a fraction for a whole number.
  const char* bad[] = {
      "{not json",
      "[1, 2]",
      R"({"level":"three"})",
      R"({"money":9223372036854775808})",
      R"({"productData":[{"_id":0,"_isUnlocked":1}]})",
      R"({"missionData":{"completeLevel":2.5}})",
  };
  std::string longTable = R"({"chapterDatas":[true)";
  for (int i = 0; i < 1000; ++i) longTable += ",false";
  longTable += "]}";
  std::vector<std::pair<nlohmann::json, std::string>> stored;
  // The first half is the value to store, the second the text expected in the corrupt slot. A json
  // built from a char pointer is a string value; the text is not parsed here.
  for (const char* text : bad) stored.emplace_back(text, text);
  stored.emplace_back(5, "5");  // not a text at all
  stored.emplace_back(longTable, longTable);  // far longer than any catalogue it came from
  for (const auto& [value, kept] : stored) {
    const std::string text = kept;
    // Each case needs empty settings and no DataManager from the case before, or an earlier
    // corrupt copy could satisfy the check.
    Fresh();
    engine::Engine::Reset();
    if (value.is_string())
      engine::PlayerPrefs::SetString(DataManager::KEY_DATA, value.get<std::string>());
    else
      engine::PlayerPrefs::SetInt(DataManager::KEY_DATA, value.get<int>());
    engine::LogCapture log;
    BuildStores(MakeCatalogue(3));
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataManager::KEY_DATA_CORRUPT), text);
    EXPECT_TRUE(log.Contains("kept under \"DataVintora_corrupt\"", engine::LogLevel::Error)) << text;
    EXPECT_EQ(DataManager::I()->GameData().productData.size(), 3u) << text;
    EXPECT_EQ(DataManager::I()->GameData().chapterDatas, (std::vector<bool>{true})) << text;
  }
}

}  // namespace
}  // namespace gametest
