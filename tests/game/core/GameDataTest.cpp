#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/GameData.h"

namespace {

using game::GameData;

// The stored text is written directly; it must stay byte for byte what the JSON tree's dump gives,
// or old and new saves would differ (and the settings file with them).
TEST(GameDataTest, StoredTextIsTheTreesCompactDump) {
  GameData full;
  full.level = 41;
  full.money = INT64_MIN;
  full.capacity_multiplier_level = -3;
  full.vibration = full.musicOn = true;
  full.toolSelected = 2;
  full.timeQuitGame = "12/17/2024 10:00:00";
  full.productData = {{0, true, false}, {7, false, true}};
  full.mascots = {{3, true}};
  full.toolData = {{0, true}, {1, false}, {2, true}};
  full.chapterDatas = {true, false, true};
  full.missionData = {1, -2, 3, 4, 5, 6};
  full.totalLevelDone = 2147483647;
  full.idRareToolCheck = -1;

  struct Case {
    const char* name;
    GameData data;
  };
  std::vector<Case> cases = {{"new game", GameData{}}, {"every field set", full}};
  for (const char* text : {"", "quote \" and backslash \\", "tab\tnew line\n\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x82\xac"}) {
    GameData g = full;
    g.timeQuitGame = text;
    g.money = INT64_MAX;
    cases.push_back({text, g});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.data.ToText(), c.data.ToJson().dump());
  }
}

}  // namespace
