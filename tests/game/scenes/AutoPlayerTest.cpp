// The autoplay bot: whole runs of the real binary, its band holds, and its way out of a stuck game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/scenes/AutoPlayer.h"
#include "tests/support/BinaryFixture.h"

namespace fs = std::filesystem;

namespace {

using Result = enginetest::BinaryResult;

class AutoPlayerRunTest : public enginetest::BinaryFixture {
 protected:
  // A returning player's folder: the one-time upgrade tutorial was seen in an earlier session
  // (it covers Start until an upgrade card is bought).
  fs::path ReturningPlayer(const std::string& name) {
    fs::path data = dir_ / name;
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"FIRST_PLAY_1": 1})";
    return data;
  }
  Result Autoplay(const fs::path& data) {
    return Exec("--headless --autoplay 3 --seed 7 --data '" + data.string() + "' " + ContentFlag());
  }
};

TEST_F(AutoPlayerRunTest, PlaysThreeAttemptsSavesTheProgressAndReplaysWithTheSameSeed) {
  const fs::path data = ReturningPlayer("a");
  const Result r = Autoplay(data);
  ASSERT_EQ(r.code, 0) << r.err;

  int attempts = -1, wins = -1, losses = -1, used = 0;
  long long level = -1, money = -1, frames = -1;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "autoplay attempts=%d wins=%d losses=%d LEVEL=%lld MONEY=%lld frames=%lld\n%n",
                        &attempts, &wins, &losses, &level, &money, &frames, &used),
            6)
      << "stdout: " << r.out;
  EXPECT_EQ(static_cast<size_t>(used), r.out.size()) << "one line only: " << r.out;
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(wins + losses, 3);
  EXPECT_GE(wins, 1) << "mostly Perfect holds win most levels";
  EXPECT_GT(frames, 0);

  // The summary reports what the save holds, and the save moved on from a new game.
  const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
  ASSERT_TRUE(prefs.contains("DataVintora"));
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  EXPECT_EQ(save["level"].get<long long>(), level);
  EXPECT_EQ(save["money"].get<long long>(), money);
  EXPECT_GE(save["level"].get<int>(), 1);
  EXPECT_GT(save["money"].get<long long>(), 0);

  const Result again = Autoplay(ReturningPlayer("b"));
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, r.out);
}

// A folder last left long ago opens on the offline earnings, over Start: the bot collects them.
TEST_F(AutoPlayerRunTest, CollectsTheOfflineEarningsOfAFolderLeftLongAgo) {
  fs::path data = dir_ / "away";
  fs::create_directories(data);
  std::ofstream(data / "prefs.json") << R"({"FIRST_PLAY_1": 1, "DataVintora": "{\"level\":2,\"timeQuitGame\":\"12/16/2024 10:00:00\"}"})";
  const Result r = Exec("--headless --autoplay 1 --seed 7 --data '" + data.string() + "' " + ContentFlag());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("attempts=1"), std::string::npos) << r.out;
  const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  // Headless, the clock starts at 12/17/2024 10:00:00: a day away at 60 an hour, and a level.
  EXPECT_GT(save["money"].get<long long>(), 24 * 60);
}

TEST_F(AutoPlayerRunTest, OddSavesAndContentsStillLeadToPlay) {
  // Each loads, so each must give the bot something to play: its "no progress" watchdog ends the
  // run with exit 1 on a screen with nothing on it.
  using json = nlohmann::ordered_json;
  const std::string shipped = std::string(PT_SOURCE_DIR) + "/content";
  const json levels = json::parse(Read(shipped + "/levels.json"));
  const size_t count = levels["levels"].size();
  auto specials = [&](std::vector<size_t> which) {
    json j = levels;
    for (size_t i = 0; i < count; ++i)
      j["levels"][i]["isSpecialLevel"] = std::find(which.begin(), which.end(), i) != which.end();
    return j;
  };
  auto save = [&](bool productsOpen, json chapters) {
    json products = json::array();
    for (size_t i = 0; i < count; ++i)
      products.push_back({{"_id", i}, {"_isUnlocked", productsOpen}, {"_isPass", false}});
    return json{{"level", 0}, {"productData", products}, {"chapterDatas", chapters}}.dump();
  };
  struct Case {
    const char* name;
    json levels;
    std::string save;  // empty: a new game
  };
  const Case cases[] = {
      {"two special levels in a row", specials({7, 8}), ""},
      {"three in a row across a chapter's end", specials({11, 12, 13}), ""},
      {"every product locked", levels, save(false, json::array({true, false}))},
      {"chapter 1 locked", levels, save(true, json::array({false, false}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path content = dir_ / "content";
    fs::remove_all(content);
    fs::copy(shipped, content, fs::copy_options::recursive);
    std::ofstream(content / "levels.json") << c.levels.dump(2);
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    json prefs = {{"FIRST_PLAY_1", 1}};
    if (!c.save.empty()) prefs["DataVintora"] = c.save;
    std::ofstream(data / "prefs.json") << prefs.dump();
    const Result r = Exec("--headless --autoplay 20 --seed 3 --data '" + data.string() + "' --content '" +
                          content.string() + "'");
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

TEST_F(AutoPlayerRunTest, RefusesToShareTheInputWithAScript) {
  std::ofstream(dir_ / "s.txt") << "frames 1\n";
  const Result r = Exec("--headless --autoplay 1 --script s.txt --data data " + ContentFlag());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--autoplay"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

// A balance run plays as a player of the given skill would and keeps the books: one CSV row per
// attempt, and an average player affords an upgrade within the first two levels.
TEST_F(AutoPlayerRunTest, ABalanceRunWritesARowPerAttemptAndBuysAnEarlyUpgrade) {
  const fs::path data = dir_ / "balance";
  const Result r = Exec("--headless --autoplay 3 --seed 7 --bot-skill 0.2,0.5,0.3 --data '" + data.string() + "' " + ContentFlag());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("attempt level"), std::string::npos) << r.out;
  std::istringstream csv(Read(dir_ / "balance.csv"));
  std::string header, line;
  std::getline(csv, header);
  EXPECT_EQ(header, "attempt,level,money,capacity_level,quality_level,marketing_level,earned,outcome,minutes_played");
  std::vector<std::vector<std::string>> rows;
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string c; std::getline(cellsIn, c, ',');) cells.push_back(c);
    ASSERT_EQ(cells.size(), 9u) << line;
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), 3u);
  int upgradesAfterTwo = std::stoi(rows[1][3]) + std::stoi(rows[1][4]) + std::stoi(rows[1][5]);
  EXPECT_GE(upgradesAfterTwo, 1);
  const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  EXPECT_EQ(std::to_string(save["money"].get<long long>()), rows.back()[2]);
}

// Every Common tool owned and the upgrades dearer than the money: the money goes on the cheapest
// Super tool, whose item sits on the collection's third page (reached through its tab).
TEST_F(AutoPlayerRunTest, ABalanceRunPagesToTheSuperToolsAndBuysOne) {
  nlohmann::json record = {{"level", 30},
                           {"money", 26000},
                           {"capacity_multiplier_level", 70},
                           {"quality_bonus_level", 70},
                           {"marketing_factor_level", 70},
                           {"chapterDatas", {true, true, true}}};
  for (int i = 0; i < 36; ++i) record["productData"].push_back({{"_id", i}, {"_isUnlocked", i <= 30}, {"_isPass", i < 30}});
  for (int i = 0; i < 30; ++i) record["toolData"].push_back({{"_id", i}, {"_isUnlocked", i < 10}});
  const fs::path data = dir_ / "rich";
  fs::create_directories(data);
  std::ofstream(data / "prefs.json") << nlohmann::json{{"DataVintora", record.dump()}, {"FIRST_PLAY_1", 1}}.dump();
  const Result r = Exec("--headless --autoplay 1 --seed 7 --bot-skill 0.2,0.5,0.3 --data '" + data.string() + "' " + ContentFlag());
  ASSERT_EQ(r.code, 0) << r.err;
  const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  std::vector<int> owned;
  for (const auto& t : save["toolData"])
    if (t["_isUnlocked"].get<bool>() && t["_id"].get<int>() >= 10) owned.push_back(t["_id"].get<int>());
  EXPECT_EQ(owned, std::vector<int>{20}) << "the cheapest Super tool (25 000) bought, nothing else";
}

TEST(AutoPlayerSkill, SharesAreThreeNumbersFromZeroToOneAddingUpToOne) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"0.2,0.5,0.3", true}, {"0,0,1", true},       {"0.2,0.5", false},   {"0.5,0.5,0.5", false},
               {"a,b,c", false},      {"-0.1,0.6,0.5", false}, {"0.2,0.5,0.3,0", false}, {"0.2,,0.8", false}};
  for (const Case& c : cases) {
    game::AutoPlayer::Balance b;
    std::string why;
    EXPECT_EQ(game::AutoPlayer::ParseSkill(c.text, b, why), c.ok) << c.text << ": " << why;
    EXPECT_EQ(b.on, c.ok) << c.text;
  }
}

TEST_F(AutoPlayerRunTest, SkillAndChartNeedAnAutoplayRun) {
  for (const char* flags : {"--bot-skill 0.2,0.5,0.3", "--autoplay 1 --balance-chart c.png", "--autoplay 1 --bot-skill 1,1,1"}) {
    const Result r = Exec(std::string("--headless --frames 1 ") + flags + " --data data " + ContentFlag());
    EXPECT_EQ(r.code, 2) << flags;
    EXPECT_NE(r.err.find("--"), std::string::npos) << r.err;
  }
}

class AutoPlayerStuckTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::ResetState(); }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Application::ResetState();
  }
};

// With no game to play (no home screen ever shows) the bot gives up after 60 s of game time with
// one error line and exit code 1, instead of running for ever.
TEST_F(AutoPlayerStuckTest, GivesUpAfterSixtySecondsWithoutProgress) {
  auto* bot = engine::GameObject::Create("AutoPlayer")->AddComponent<game::AutoPlayer>();
  bot->_attemptsWanted = 2;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 59 * 60; ++i) engine::Engine::Tick(1.f / 60.f);
  EXPECT_FALSE(engine::Application::isQuitting());
  for (int i = 0; i < 2 * 60 && !engine::Application::isQuitting(); ++i) engine::Engine::Tick(1.f / 60.f);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  EXPECT_TRUE(bot->finished());
  EXPECT_EQ(bot->attempts(), 0);
  EXPECT_NE(err.find("autoplay: the game made no progress for 60 s"), std::string::npos) << err;
  EXPECT_NE(err.find("after 0 of 2 attempts"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace

namespace {

// The whole game through the bot's eyes, from a new game: an average player's 40 attempts reach the
// second chapter, buy upgrades and tools, watch videos and decline special levels, come back after
// time away to the offline earnings, and print no warning on the way.
TEST_F(AutoPlayerRunTest, AnAveragePlayerGoesThroughTheWholeGame) {
  const fs::path data = dir_ / "whole";
  const Result r = Exec("--headless --autoplay 40 --seed 1 --bot-skill 0.2,0.5,0.3 --data '" + data.string() + "' " +
                        ContentFlag());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;

  const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  EXPECT_GE(save["level"].get<int>(), 12);
  EXPECT_TRUE(save["chapterDatas"][1].get<bool>()) << "chapter 2 never unlocked";
  EXPECT_GT(save["capacity_multiplier_level"].get<int>() + save["quality_bonus_level"].get<int>() +
                save["marketing_factor_level"].get<int>(),
            0);
  int toolsOwned = 0;
  for (const auto& t : save["toolData"]) toolsOwned += t["_isUnlocked"].get<bool>() ? 1 : 0;
  EXPECT_GT(toolsOwned, 1) << "no tool bought or won";
  int offers = 0;
  for (const auto& [key, value] : prefs.items()) offers += key.rfind("ShowSpecialPopUp_", 0) == 0 ? 1 : 0;
  EXPECT_GT(offers, 0) << "no special level offered";

  std::map<std::string, int> events;
  std::istringstream lines(Read(data / "analytics" / "app.jsonl"));
  for (std::string line; std::getline(lines, line);) ++events[nlohmann::json::parse(line)["name"].get<std::string>()];
  EXPECT_GT(events["ad_rewardothers_completed"], 0) << "no video watched";
  EXPECT_GT(events["PanelOfflineEarnings"], 0) << "never came back to offline earnings";
  EXPECT_GT(events["PanelSpecial"], 0);
}

}  // namespace
