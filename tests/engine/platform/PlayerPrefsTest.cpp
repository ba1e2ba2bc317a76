#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pt-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = dir_ / PlayerPrefs::kFileName;
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  nlohmann::json OnDisk() const {
    std::ifstream in(file_);
    return nlohmann::json::parse(in);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(dir_)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  std::vector<std::string> Aside() const {
    std::vector<std::string> v;
    for (auto& f : Files())
      if (f.rfind("prefs.json.corrupt-", 0) == 0) v.push_back(f);
    return v;
  }
  fs::path dir_, file_;
};

TEST_F(PlayerPrefsTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("Data_SF", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("DataVintora"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("Data_SF"));
  EXPECT_TRUE(Files().empty());
}

TEST_F(PlayerPrefsTest, EveryChangeReplacesTheFileWholeWithNoTempLeft) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  struct Step {
    std::function<void()> change;
    nlohmann::json expected;
  };
  const Step steps[] = {
      {[] { PlayerPrefs::SetInt("Data_SF", 1); }, {{"Data_SF", 1}}},
      {[] { PlayerPrefs::SetString("DataVintora", "{\"LEVEL\":3}"); },
       {{"Data_SF", 1}, {"DataVintora", "{\"LEVEL\":3}"}}},
      {[] { PlayerPrefs::SetInt("Data_SF", -2147483647 - 1); },
       {{"Data_SF", -2147483647 - 1}, {"DataVintora", "{\"LEVEL\":3}"}}},
      {[] { PlayerPrefs::SetString("Data_SF", "now a string"); },
       {{"Data_SF", "now a string"}, {"DataVintora", "{\"LEVEL\":3}"}}},
      {[] { PlayerPrefs::DeleteKey("Data_SF"); }, {{"DataVintora", "{\"LEVEL\":3}"}}},
      {[] { PlayerPrefs::DeleteKey("absent"); }, {{"DataVintora", "{\"LEVEL\":3}"}}},
      {[] { PlayerPrefs::DeleteAll(); }, nlohmann::json::object()},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].change();
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(OnDisk(), steps[i].expected);
    EXPECT_EQ(PlayerPrefs::ToJson(), steps[i].expected);
  }
}

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenAndTypesAreKeptApart) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
  PlayerPrefs::SetString("SaveRotRobotArm12", "(0.0, 90.0, 0.0)");
  PlayerPrefs::SetString("bad utf8", std::string("\xff\xfe", 2));  // must not throw or lose the file
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("FIRST_PLAY_1"));  // closed: memory only, empty
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_PLAY_1"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("SaveRotRobotArm12"), "(0.0, 90.0, 0.0)");
  EXPECT_TRUE(PlayerPrefs::HasKey("bad utf8"));
  // A string read as an int (and the other way round) gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("SaveRotRobotArm12", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("FIRST_PLAY_1", "d"), "d");
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"FIRST_PLAY_1", "SaveRotRobotArm12", "bad utf8"}));
}

TEST_F(PlayerPrefsTest, ReloadSeesWhatAnotherProcessWrote) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  PlayerPrefs::SetInt("a", 1);
  Write(R"({"a": 2, "b": "x"})");
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // reads come from memory
  ASSERT_TRUE(PlayerPrefs::Reload());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
}

TEST_F(PlayerPrefsTest, MalformedFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const char* text : {"{\"a\": 1,", "", "[1, 2]", "\"just a string\"", "\x01\x02garbage"}) {
    SCOPED_TRACE(text);
    for (auto& f : Files()) fs::remove(dir_ / f);
    Write(text);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_TRUE(log.Contains("malformed", LogLevel::Error));
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_FALSE(fs::exists(file_));
    std::ifstream kept(dir_ / Aside()[0], std::ios::binary);
    std::stringstream content;
    content << kept.rdbuf();
    EXPECT_EQ(content.str(), text);  // the bad file is kept as it was, for a look
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"fresh", 1}}));
  }
}

TEST_F(PlayerPrefsTest, UnknownKindsOfValueAreDroppedButTheRestIsKept) {
  Write(R"({"DataVintora": "{}", "list": [1], "big": 99999999999, "half": 1.5, "whole": 3.0, "n": null})");
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  EXPECT_EQ(PlayerPrefs::GetString("DataVintora"), "{}");
  EXPECT_EQ(PlayerPrefs::GetInt("whole"), 3);
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"DataVintora", "whole"}));
  EXPECT_TRUE(log.Contains("big", LogLevel::Error));
  EXPECT_EQ(Aside().size(), 1u);  // the original, untouched
  EXPECT_EQ(OnDisk(), (nlohmann::json{{"DataVintora", "{}"}, {"whole", 3}}));
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeMadeLeavesAWorkingMemoryStore) {
  Write("{}");
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open((file_ / "sub").string()));  // under a regular file
  EXPECT_TRUE(log.Contains("data folder", LogLevel::Error));
  EXPECT_EQ(PlayerPrefs::path(), "");
  PlayerPrefs::SetInt("k", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
}

}  // namespace
