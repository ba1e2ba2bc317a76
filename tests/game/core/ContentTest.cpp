/*
 * Tests the game's content files and the authoring commands that rewrite them. The Content tests
 * load the shipped folder, replace single fields in memory and feed in oversized or deeply nested
 * files, expecting a ContentError that names the place. The AuthorTool tests work on a scratch
 * copy of three catalogue files: they damage fields, run a command in-process or through the built
 * binary, and read the result back. Several compare raw text with the shipped files, so an edit to
 * those files has to agree with what the commands write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "game/core/AuthorCommands.h"
#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"
#include "game/economy/ToolConfig.h"

namespace {

namespace fs = std::filesystem;
using game::GameContent;
using json = nlohmann::ordered_json;

const std::string kShipped = std::string(PT_SOURCE_DIR) + "/content";

// The catalogue's shape as designed: three chapters of twelve levels, three special levels in each
// (never the first level), every difficulty in use; long upgrade tables; thirty tools, ten a page,
// every mechanism on every page, the bonus growing with rarity, tool 0 the free default; the first
// rare reward after three new levels, the gaps then widening.
TEST(Content, TheShippedContentLoadsAndFollowsItsDesign) {
  GameContent content;
  std::string error;
  // Must stop the test on failure, as the checks below index straight into the loaded tables.
  ASSERT_TRUE(content.Load(kShipped, error)) << error;
  const auto& levels = content.levels.levels;
  ASSERT_EQ(levels.size(), 36u);
  EXPECT_EQ(content.levels.chapters.size(), 3u);
  EXPECT_EQ(content.levels.difficulties.size(), 3u);
  // Special levels counted by chapter, with i / 12 as the index: levels 0 to 11 fall in slot 0 and
  // level 35 in slot 2. The size check of 36 above keeps the index in range.
  int special[3] = {0, 0, 0};
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].id, static_cast<int>(i));
    special[i / 12] += levels[i].isSpecialLevel;
    if (levels[i].isSpecialLevel) {
      EXPECT_GT(levels[i].moneyBonus, 0) << i;
    }
    // Equal neighbours pass: the base coin may stay level but must not fall.
    if (i > 0) {
      EXPECT_GE(levels[i].baseCoin, levels[i - 1].baseCoin) << i;
    }
  }
  EXPECT_FALSE(levels[0].isSpecialLevel);
  for (int n : special) EXPECT_EQ(n, 3);
  for (size_t c = 1; c < content.levels.chapters.size(); ++c)
    EXPECT_GT(content.levels.chapters[c].costUnlock, content.levels.chapters[c - 1].costUnlock);
  // Value and cost must both rise strictly from row to row. The ASSERT returns from the lambda
  // only, so a table that is too short does not stop the tables after it from being checked.
  auto curve = [](const auto& table) {
    ASSERT_GE(table.size(), 30u);
    for (size_t k = 1; k < table.size(); ++k) {
      EXPECT_GT(table[k].value, table[k - 1].value) << k;
      EXPECT_GT(table[k].cost, table[k - 1].cost) << k;
    }
  };
  curve(content.economy.screwQualityConfig);
  curve(content.economy.moneyBonusConfig);
  curve(content.economy.offlineEarningConfig);
  const auto& tools = content.tools.tools;
  ASSERT_EQ(tools.size(), 30u);
  EXPECT_TRUE(tools[0]._isDefault);
  EXPECT_EQ(tools[0]._cost, 0);
  // Starting values outside the expected range, so that the first tool of a page replaces both.
  int lowest[3] = {1000, 1000, 1000}, highest[3] = {-1, -1, -1};
  for (size_t page = 0; page < 3; ++page) {
    int perDrill[3] = {0, 0, 0};
    for (size_t i = page * 10; i < page * 10 + 10; ++i) {
      // The page number doubles as the numeric value of the tool's type: tool 17 is on page 1 and
      // must have type 1.
      EXPECT_EQ(static_cast<size_t>(tools[i]._typeTool), page) << i;
      ++perDrill[static_cast<int>(tools[i]._typeDrill)];
      lowest[page] = std::min(lowest[page], tools[i]._percentPerfectPlus);
      highest[page] = std::max(highest[page], tools[i]._percentPerfectPlus);
      // Rare tools are earned through a mission, so it is the mission that is checked and not a
      // price. Other tools must cost something, apart from the free tool 0.
      if (tools[i]._typeTool == game::TypeTool::Rare) {
        EXPECT_TRUE(game::ToolConfig::CheckIsMission(tools[i])) << i;
      } else if (i > 0) {
        EXPECT_GT(tools[i]._cost, 0) << i;
      }
    }
    for (int n : perDrill) EXPECT_GE(n, 3) << "page " << page;
  }
  // Compares the best of one page with the worst of the next, so the bonus ranges of the pages
  // must not even touch.
  EXPECT_LT(highest[0], lowest[1]);
  EXPECT_LT(highest[1], lowest[2]);
  const auto& rare = content.tools.rareThresholds;
  ASSERT_GE(rare.size(), 3u);
  EXPECT_EQ(rare[0].levelDone, 3);
  // Each gap must be at least as wide as the one before. Thresholds of 3, 8 and 13 would pass with
  // gaps of 5 and 5, while 3, 8 and 12 would fail.
  for (size_t k = 2; k < rare.size(); ++k) EXPECT_GE(rare[k].levelDone - rare[k - 1].levelDone, rare[k - 1].levelDone - rare[k - 2].levelDone);
}

// A broken field gives one line naming the file and the field.
TEST(Content, BrokenFieldsAreNamed) {
  struct Case {
    const char* file;
    const char* pointer;  // JSON pointer of the field to replace
    json value;
    const char* message;
  };
  // Messages are compared as prefixes, so some stop before the limits. Several values aim at a
  // number type's range: 1e39 is beyond a float's largest value of about 3.4e38, and 5000000000
  // does not fit a 32-bit int.
  const Case cases[] = {
      {"levels.json", "/levels/3/baseCoin", "lots", "levels.json: levels[3].baseCoin: must be a number"},
      {"levels.json", "/levels/0/isSpecialLevel", true, "levels.json: levels[0].isSpecialLevel: the first level must not be special"},
      {"levels.json", "/levels/5/typeDifficult", "Brutal", "levels.json: levels[5].typeDifficult: \"Brutal\" is not one of Easy, Medium, Hard"},
      {"levels.json", "/chapters", json::array(), "levels.json: chapters: must hold at least 1 entry"},
      {"levels.json", "/difficulties/1/duration", 0, "levels.json: difficulties[1].duration: must be between"},
      {"levels.json", "/difficulties/0/comboConfig/percentGood", 2, "levels.json: difficulties[0].comboConfig.percentGood: must be between 0 and 1"},
      {"economy.json", "/offlineEarningConfig/2/cost", 1.5, "economy.json: offlineEarningConfig[2].cost: must be a whole number"},
      {"economy.json", "/comboConfigs/0/color", "red", "economy.json: comboConfigs[0].color: must be a colour"},
      {"economy.json", "/comboConfigs/2/typeCombo", "Bad", "economy.json: comboConfigs: no entry for the band Perfect"},
      {"economy.json", "/screwQualityConfig/0/value", 1e39, "economy.json: screwQualityConfig[0].value: must be between"},
      {"tools.json", "/tools/4/_typeDrill", 7, "tools.json: tools[4]._typeDrill: must be a string"},
      {"tools.json", "/tools/0/_isDefault", false, "tools.json: tools[0]._isDefault: the first tool must be a default tool"},
      {"tools.json", "/rareThresholds/1/levelDone", 3, "tools.json: rareThresholds[1].levelDone: must be greater than the threshold before it"},
      {"tools.json", "/tools/1/_cost", 5000000000LL, "tools.json: tools[1]._cost: must be between 0 and 2147483647"},
      // A drive too short to judge or so long an attempt takes minutes; a grace as long; a price below 0.
      {"levels.json", "/difficulties/0/duration", 0.001, "levels.json: difficulties[0].duration: must be between 0.2 and 10"},
      {"levels.json", "/difficulties/0/duration", 3600, "levels.json: difficulties[0].duration: must be between 0.2 and 10"},
      {"levels.json", "/difficulties/2/tolerance", 3600, "levels.json: difficulties[2].tolerance: must be between 0 and 2"},
      {"economy.json", "/screwQualityConfig/1/cost", -5, "economy.json: screwQualityConfig[1].cost: must be between 0 and"},
      {"economy.json", "/offlineEarningConfig/1/value", -1, "economy.json: offlineEarningConfig[1].value: must be between 0 and"},
  };
  for (const auto& c : cases) {
    // Read afresh for each case, so that only one field is broken at a time.
    json j = GameContent::ReadJson(kShipped + "/" + c.file);
    j[json::json_pointer(c.pointer)] = c.value;
    // Stays empty when nothing is thrown; an empty string does not begin with the expected
    // message, so a broken field that is accepted fails the case.
    std::string what;
    try {
      // The parser puts the name it is given at the front of its message, which is why the check
      // below expects "content/" there.
      std::string file = std::string("content/") + c.file;
      if (std::string(c.file) == "levels.json") GameContent::ParseLevels(j, file);
      else if (std::string(c.file) == "economy.json") GameContent::ParseEconomy(j, file);
      else GameContent::ParseTools(j, file);
    } catch (const game::ContentError& e) {
      what = e.what();
    }
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(what.rfind(std::string("content/") + c.message, 0), 0u) << c.pointer << ": " << what;
  }
  // A member that is missing altogether.
  json j = GameContent::ReadJson(kShipped + "/levels.json");
  j["levels"][2].erase("modelGame");
  EXPECT_THROW(GameContent::ParseLevels(j, "levels.json"), game::ContentError);
}

// The limits have to act before or during parsing: a parser recursing through tens of thousands of
// levels could exhaust the stack before any content check ran.
TEST(Content, AFileTooLargeOrNestedTooDeepIsOneLineNotACrash) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("pt-content-limits-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string text;
    // The expected complaint, or null for a file that must be read without one.
    const char* said;
  };
  const size_t deep = 50000;
  // Each of the 20,000 nested parts opens an object and an array, so that file is 40,000 levels
  // deep. The 200 brackets inside a string are more than the limit of 64 but are not nesting, so
  // that file must pass. The last file has padding of exactly the size limit, and the JSON around
  // it takes it over.
  const Case cases[] = {
      {"deep.json", std::string(deep, '[') + std::string(deep, ']'), "nests deeper than 64 levels"},
      {"deep_parts.json", [] {
         std::string t;
         for (int i = 0; i < 20000; ++i) t += R"({"name":"p","children":[)";
         for (int i = 0; i < 20000; ++i) t += "]}";
         return t;
       }(), "nests deeper than 64 levels"},
      {"brackets_in_text.json", "{\"name\": \"" + std::string(200, '[') + "\"}", nullptr},
      {"huge.json", "{\"pad\": \"" + std::string(GameContent::kMaxFileBytes, ' ') + "\"}", "is larger than 4 MB"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before ReadJson opens the file.
    std::ofstream(path, std::ios::binary) << c.text;
    std::string what;
    try {
      GameContent::ReadJson(path);
    } catch (const game::ContentError& e) {
      what = e.what();
    }
    if (c.said)
      EXPECT_EQ(what, path + ": (root): " + c.said) << c.name;
    else
      EXPECT_EQ(what, "") << c.name;
  }
  fs::remove_all(dir);
}

// Gives each test its own writable copy of the catalogue files, so that commands which rewrite
// files in place never touch the shipped ones.
class AuthorTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pt-author-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Only these three files are copied. The validate test relies on the model files being absent.
    for (const char* f : {"levels.json", "economy.json", "tools.json"}) fs::copy_file(kShipped + "/" + f, dir_ / f);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json Read(const char* f) const { return GameContent::ReadJson((dir_ / f).string()); }
  void Write(const char* f, const json& j) const { GameContent::WriteJson((dir_ / f).string(), j); }
  // The raw bytes of the file, for checks on layout, member order and number format that are lost
  // once the JSON is parsed.
  std::string Text(const char* f) const {
    std::ifstream in(dir_ / f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Runs a command inside the test process and returns its exit code. An unknown name is reported
  // and gives -1, which matches none of the codes the tests expect.
  int Run(const char* name) const {
    const auto* command = game::AuthorCommands::Find(name);
    EXPECT_NE(command, nullptr) << name;
    return command ? command->run(dir_.string(), {}) : -1;
  }
  fs::path dir_;
};

// Names count from 1 and ids from 0, so the level at index 3 becomes "Level 4" with id 3. A
// difficulty is named by its kind instead of its position.
TEST_F(AuthorTool, NameLevelsNumbersEverythingAndKeepsTheRest) {
  json j = Read("levels.json");
  j["levels"][3]["name"] = "junk";
  j["levels"][3]["id"] = 77;
  j["chapters"][1]["name"] = "";
  j["difficulties"][2]["name"] = "x";
  Write("levels.json", j);
  ASSERT_EQ(Run("name-levels"), 0);
  json out = Read("levels.json");
  EXPECT_EQ(out["levels"][3]["name"], "Level 4");
  EXPECT_EQ(out["levels"][3]["id"], 3);
  EXPECT_EQ(out["chapters"][1]["name"], "Chapter 2");
  EXPECT_EQ(out["difficulties"][2]["name"], "Hard");
  // Everything else, member order included, is as shipped: the shipped file is already named.
  std::ifstream shipped(kShipped + "/levels.json");
  std::stringstream ss;
  ss << shipped.rdbuf();
  // A byte comparison works here because the command restores all the fields damaged above; a
  // change to any other member would show up.
  EXPECT_EQ(Text("levels.json"), ss.str());
}

// The shipped files are as the naming and generating passes leave them: running a pass on them
// changes nothing.
TEST_F(AuthorTool, TheShippedContentIsAsTheAuthoringPassesLeaveIt) {
  const std::pair<const char*, const char*> passes[] = {
      {"name-levels", "levels.json"},        {"gen-special-bonus", "levels.json"},
      {"name-economy", "economy.json"},      {"gen-offline-earning", "economy.json"},
      {"name-tools", "tools.json"},
  };
  for (const auto& [pass, file] : passes) {
    std::ifstream shipped(kShipped + "/" + file);
    std::stringstream ss;
    ss << shipped.rdbuf();
    ASSERT_EQ(Run(pass), 0) << pass;
    EXPECT_EQ(Text(file), ss.str()) << pass << " changed the shipped " << file;
  }
}

// Works on a fractional base: 12.7 times 4 is 50.8, which is cut to 50 and not rounded to 51.
// Level 0 gets a bonus too, although it is not special.
TEST_F(AuthorTool, GenSpecialBonusIsFourTimesTheBaseTruncated) {
  json j = Read("levels.json");
  j["levels"][1]["baseCoin"] = 12.7;
  Write("levels.json", j);
  ASSERT_EQ(Run("gen-special-bonus"), 0);
  json out = Read("levels.json");
  EXPECT_EQ(out["levels"][1]["moneyBonus"], 50);
  EXPECT_EQ(out["levels"][0]["moneyBonus"], 400);
}

// Rows are numbered from 0 and a wrong level is put right from the row's position: the row at
// index 4 goes from 40 back to 4. The two tables differ in their names, "Level 4" with a space and
// "Level2" without, and both forms are fixed here.
TEST_F(AuthorTool, NameEconomyNamesBandsAndRows) {
  json j = Read("economy.json");
  j["comboConfigs"][0]["name"] = "?";
  j["screwQualityConfig"][4]["name"] = "?";
  j["screwQualityConfig"][4]["level"] = 40;
  j["moneyBonusConfig"][2]["name"] = "?";
  Write("economy.json", j);
  ASSERT_EQ(Run("name-economy"), 0);
  json out = Read("economy.json");
  EXPECT_EQ(out["comboConfigs"][0]["name"], "Bad");
  EXPECT_EQ(out["screwQualityConfig"][4]["name"], "Level 4");
  EXPECT_EQ(out["screwQualityConfig"][4]["level"], 4);
  EXPECT_EQ(out["moneyBonusConfig"][2]["name"], "Level2");
}

// Starting from the first row, each following value is 1.1 times the one before, worked out in
// float: 100, 110, 121 and so on.
TEST_F(AuthorTool, GenOfflineEarningWritesFloatsInTheirShortestText) {
  json j = Read("economy.json");
  j["offlineEarningConfig"][0]["value"] = 100;
  Write("economy.json", j);
  ASSERT_EQ(Run("gen-offline-earning"), 0);
  json out = Read("economy.json");
  // dump gives the number as text, so this checks the format as well as the value. A float widened
  // carelessly to double shows its error: 1.1f would print as 1.100000023841858.
  EXPECT_EQ(out["offlineEarningConfig"][1]["value"].dump(), "110.0");
  EXPECT_EQ(out["offlineEarningConfig"][2]["value"].dump(), "121.0");
  // The file holds a short decimal that reads back as a double; narrowed to float, it must give
  // exactly the product worked out in float, with no tolerance.
  EXPECT_EQ(static_cast<float>(out["offlineEarningConfig"][3]["value"].get<double>()), 100.f * 1.1f * 1.1f * 1.1f);
  EXPECT_NE(Text("economy.json").find("\n  \"rotMat\": {\n    \"color\""), std::string::npos);  // 2-space indent
}

// First repairs a name and an id, then checks that a file the command cannot parse stays as it
// was, byte for byte. The tool's name joins its type, its drill type and its _toolDrill value with
// "---".
TEST_F(AuthorTool, NameToolsAndABrokenFileIsLeftAlone) {
  json j = Read("tools.json");
  j["tools"][2]["name"] = "";
  j["tools"][2]["_id"] = 9;
  Write("tools.json", j);
  ASSERT_EQ(Run("name-tools"), 0);
  json out = Read("tools.json");
  EXPECT_EQ(out["tools"][2]["name"], "Common---DrillMachine---" + out["tools"][2]["_toolDrill"].get<std::string>());
  EXPECT_EQ(out["tools"][2]["_id"], 2);
  EXPECT_EQ(out["rareThresholds"][1]["name"], "Level 8");

  out["tools"][1]["_typeTool"] = "Legendary";
  Write("tools.json", out);
  std::string before = Text("tools.json");
  // The complaint goes to stderr, so it is captured around the run to be checked.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("name-tools"), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tools.json: tools[1]._typeTool:"), std::string::npos) << err;
  EXPECT_EQ(Text("tools.json"), before);
}

TEST_F(AuthorTool, TheBinaryRunsASubcommandAndReportsBrokenContent) {
  std::string bin = std::string(PT_BINARY_DIR) + "/perfect-torque-author";
  // The authoring program is a separate build target, so the test is skipped when it has not been
  // built.
  if (!fs::exists(bin)) GTEST_SKIP() << "no " << bin;
  std::string base = bin + " --content " + dir_.string() + " ";
  EXPECT_EQ(std::system((base + "name-levels 2>/dev/null").c_str()), 0);
  json j = Read("economy.json");
  j["moneyBonusConfig"] = json::array();
  Write("economy.json", j);
  int status = std::system((base + "name-economy 2>/dev/null").c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only after a
  // normal exit, which is why that is checked first.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(std::system((base + "no-such-command 2>/dev/null").c_str()), 0);

  // The folder may also follow the subcommand; it must not fall back to ./content then.
  j = Read("levels.json");
  // A mark in the scratch copy: it disappears only if the command worked on this folder. Exit code
  // 0 alone would not show which folder was used.
  j["levels"][0]["name"] = "renamed by hand";
  Write("levels.json", j);
  EXPECT_EQ(std::system((bin + " name-levels --content " + dir_.string() + " 2>/dev/null").c_str()), 0);
  EXPECT_NE(Read("levels.json")["levels"][0]["name"], "renamed by hand");
}

TEST_F(AuthorTool, ValidateRunsTheGamesChecksOnTheWholeFolder) {
  std::string bin = std::string(PT_BINARY_DIR) + "/perfect-torque-author";
  if (!fs::exists(bin)) GTEST_SKIP() << "no " << bin;
  // Runs the program on a folder and returns its exit code, or -1 if it did not exit normally,
  // with its stderr text. The output goes to the scratch folder even when the shipped one is
  // checked, so nothing is written there.
  auto validate = [&](const fs::path& dir) {
    const std::string cmd = bin + " validate --content " + dir.string() + " >" + (dir_ / "out.txt").string() + " 2>" +
                            (dir_ / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, Text("err.txt"));
  };
  EXPECT_EQ(validate(kShipped).first, 0);

  // The copy has no model files: the first level's product is missing.
  auto [code, err] = validate(dir_);
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("is not a folder of .json files"), std::string::npos) << err;

  // Each broken catalogue file has its line.
  json levels = Read("levels.json");
  levels["difficulties"][0]["duration"] = 0.001;
  Write("levels.json", levels);
  json tools = Read("tools.json");
  tools["tools"][0]["_isDefault"] = false;
  Write("tools.json", tools);
  // Puts the new results into the two names bound above, which a second structured binding could
  // not do in this scope.
  std::tie(code, err) = validate(dir_);
  EXPECT_EQ(code, 2);
  // Compares the whole of stderr: one run must report both files, levels first, with nothing else.
  // The model folder is still missing, but no line about it is expected while the catalogue itself
  // is broken.
  EXPECT_EQ(err, (dir_ / "levels.json").string() + ": difficulties[0].duration: must be between 0.2 and 10\n" +
                     (dir_ / "tools.json").string() + ": tools[0]._isDefault: the first tool must be a default tool\n");
}

}  // namespace
