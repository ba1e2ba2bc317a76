/*
 * Tests the preferences store against real files: loading, writing at the end of a frame, backups,
 * recovery from unusable files and failed writes. The store is static, so a test opens it on its
 * own temporary folder and the fixture closes it afterwards. Setters change memory only; EndFrame
 * or Save brings the change to disk, and most tests then compare the file, the folder's listing
 * and the values in memory. Faults are made with ordinary file operations, such as a folder placed
 * where the temporary file should go.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and the path the store will use in it. It does not open the
// store, so a test can first put a file in place.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pt-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = dir_ / PlayerPrefs::kFileName;
  }
  void TearDown() override {
    // Closed before the folder is deleted, so the static store is not left open on a path that is
    // gone.
    PlayerPrefs::Close();
    // With an error code, remove_all reports trouble here instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Writes the file directly, behind the store's back.
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  // Parses the file afresh on each call. A missing or malformed file makes parse throw, which
  // fails the test.
  nlohmann::json OnDisk() const {
    std::ifstream in(file_);
    return nlohmann::json::parse(in);
  }
  // Names of the folder's direct entries, subfolders included. They are sorted because directory
  // iteration has no fixed order.
  std::vector<std::string> Files() const {
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(dir_)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  // The names of unusable files that the store has moved out of the way.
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

TEST_F(PlayerPrefsTest, EveryFramesChangesReplaceTheFileWholeWithNoTempLeft) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  // A change and the complete contents expected after it. The steps run in order on one store, so
  // each builds on the ones before.
  struct Step {
    std::function<void()> change;
    nlohmann::json expected;
  };
  // The value -2147483647 - 1 is the smallest int, spelled this way because 2147483648 alone does
  // not fit in an int.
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
    PlayerPrefs::EndFrame();
    // The first write has no earlier file to keep, so a backup exists only from the second step
    // on.
    const std::vector<std::string> files = i == 0 ? std::vector<std::string>{"prefs.json"}
                                                  : std::vector<std::string>{"prefs.json", "prefs.json.bak"};
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(OnDisk(), steps[i].expected);
    EXPECT_EQ(PlayerPrefs::ToJson(), steps[i].expected);
  }
}

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenAndTypesAreKeptApart) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
  PlayerPrefs::SetString("SaveRotRobotArm12", "(0.0, 90.0, 0.0)");
  // JSON text must be UTF-8, and nlohmann's dump throws by default on bytes like these, so the
  // store has to cope with them when saving. Only the key is checked after the reopen, not the
  // bytes.
  PlayerPrefs::SetString("bad utf8", std::string("\xff\xfe", 2));  // must not throw or lose the file
  PlayerPrefs::Save();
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
  // The store's own a = 1 is still unwritten at this point, as no frame has ended.
  Write(R"({"a": 2, "b": "x"})");
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // reads come from memory
  // Reload takes the file's values over those in memory: the unwritten 1 gives way to 2.
  ASSERT_TRUE(PlayerPrefs::Reload());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
}

TEST_F(PlayerPrefsTest, MalformedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // A cut-off object, an empty file, valid JSON whose root is not an object (twice), and raw
  // control bytes.
  for (const char* text : {"{\"a\": 1,", "", "[1, 2]", "\"just a string\"", "\x01\x02garbage"}) {
    SCOPED_TRACE(text);
    // Clears what the previous text left behind, so that exactly one set-aside file can be
    // expected below.
    for (auto& f : Files()) fs::remove(dir_ / f);
    Write(text);
    LogCapture log;
    // A malformed file does not make Open fail; the store is usable, only empty.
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
    PlayerPrefs::EndFrame();
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"fresh", 1}}));
  }
}

TEST_F(PlayerPrefsTest, UnknownKindsOfValueAreDroppedButTheRestIsKept) {
  // Only strings and whole numbers that fit an int survive: 3.0 is taken as 3, while 1.5 is
  // dropped, as is 99999999999, which lies past the int limit of 2147483647.
  Write(R"({"DataVintora": "{}", "list": [1], "big": 99999999999, "half": 1.5, "whole": 3.0, "n": null})");
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  EXPECT_EQ(PlayerPrefs::GetString("DataVintora"), "{}");
  EXPECT_EQ(PlayerPrefs::GetInt("whole"), 3);
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"DataVintora", "whole"}));
  EXPECT_TRUE(log.Contains("big", LogLevel::Error));
  EXPECT_EQ(Aside().size(), 1u);  // the original, untouched
  // No setter was called, yet this writes: dropping values at load leaves the store with a change
  // to save.
  PlayerPrefs::EndFrame();
  EXPECT_EQ(OnDisk(), (nlohmann::json{{"DataVintora", "{}"}, {"whole", 3}}));
}

TEST_F(PlayerPrefsTest, ChangesOfOneFrameAreWrittenOnceAtItsEnd) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::EndFrame();
  // Tells whether a write took place: each write puts a new file in place of the old one, so the
  // inode number changes even if the text would be the same.
  const auto inode = [&] {
    struct stat st{};
    ::stat(file_.c_str(), &st);
    return st.st_ino;
  };
  const auto first = inode();
  // A thousand changes to one key in a frame; only the last, 999 characters long, reaches the
  // disk.
  for (int i = 0; i < 1000; ++i) PlayerPrefs::SetString("big", std::string(static_cast<size_t>(i), 'x'));
  PlayerPrefs::SetInt("a", 2);
  EXPECT_EQ(OnDisk(), (nlohmann::json{{"a", 1}}));  // nothing written mid-frame
  EXPECT_TRUE(PlayerPrefs::pending());
  PlayerPrefs::EndFrame();
  EXPECT_EQ(OnDisk(), (nlohmann::json{{"a", 2}, {"big", std::string(999, 'x')}}));
  EXPECT_NE(inode(), first);
  const auto second = inode();
  PlayerPrefs::EndFrame();  // nothing changed: no write
  PlayerPrefs::SetInt("a", 2);  // the same value: no change
  PlayerPrefs::EndFrame();
  EXPECT_EQ(inode(), second);
}

TEST_F(PlayerPrefsTest, AFailedWriteIsSaidOnceAndTriedAgainOnChangePauseOrQuit) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  // A folder in the way of the temporary file makes every write fail, as a full disk would.
  const fs::path blocker = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);
  LogCapture log;
  PlayerPrefs::SetInt("level", 5);
  PlayerPrefs::EndFrame();
  EXPECT_TRUE(PlayerPrefs::writeFailing());
  // A failed write keeps the change pending, so it is not lost.
  EXPECT_TRUE(PlayerPrefs::pending());
  EXPECT_EQ(log.Count("cannot write"), 1u);
  PlayerPrefs::SetInt("level", 6);
  PlayerPrefs::EndFrame();  // tried again on the change, not said again
  PlayerPrefs::Save();
  EXPECT_EQ(log.Count("cannot write"), 1u);
  // The failure leaves no partial file under the real name either.
  EXPECT_FALSE(fs::exists(file_));

  fs::remove(blocker);
  PlayerPrefs::EndFrame();  // no change since the last failure: waits for a change, pause or quit
  EXPECT_FALSE(fs::exists(file_));
  PlayerPrefs::Save();  // what pause and quit call
  EXPECT_FALSE(PlayerPrefs::writeFailing());
  EXPECT_FALSE(PlayerPrefs::pending());
  // The retry writes the newest value, 6, not the 5 whose write failed first.
  EXPECT_EQ(OnDisk(), (nlohmann::json{{"level", 6}}));
  EXPECT_TRUE(log.Contains("written again"));
}

// The browser build copies the data folder to persistent storage from this hook: it must follow each
// write that reached the disk, once, and never a failed one.
TEST_F(PlayerPrefsTest, TheAfterWriteHookFollowsEachSuccessfulWriteOnly) {
  // Static, so the hook can count without capturing anything. It is zeroed by hand because a
  // repeated run in the same process would find the old count.
  static int writes = 0;
  writes = 0;
  PlayerPrefs::SetAfterWrite([] { ++writes; });
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::EndFrame();
  EXPECT_EQ(writes, 0) << "a store in memory only writes nothing";

  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  // Set again after Open, so the count below does not rest on the hook surviving it.
  PlayerPrefs::SetAfterWrite([] { ++writes; });
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::SetString("name", "a");
  PlayerPrefs::EndFrame();
  EXPECT_EQ(writes, 1) << "one frame's changes, one write";

  const fs::path blocker = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);
  LogCapture log;
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::EndFrame();
  EXPECT_EQ(writes, 1) << "a failed write is not followed";
  fs::remove(blocker);
  // With the folder gone, the retry succeeds and is the second write to be followed by the hook.
  PlayerPrefs::Save();
  EXPECT_EQ(writes, 2);
  // The hook is static as well and would go on running in later tests.
  PlayerPrefs::SetAfterWrite(nullptr);
}

TEST_F(PlayerPrefsTest, TempFilesOfGoneProcessesAreRemovedAtOpen) {
  fs::create_directory(dir_ / "analytics");
  // The ids near 999999999 are far above any that Linux hands out, so those files belong to no
  // running process. A suffix that is not a number, as in "tmp-x", does not count as an id.
  for (const char* name : {"prefs.json.tmp-999999999", "prefs.json.tmp-1", "prefs.json.tmp-x", "notes.txt",
                           "notifications.json.tmp-999999998", "analytics/sent.json.tmp-999999997"})
    std::ofstream(dir_ / name) << "{";
  // This process is alive as well, but a leftover under its own id is expected to go, unlike that
  // of process 1.
  std::ofstream(dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()))) << "{";
  ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
  // Process 1 is alive: its file may be mid-write. Names that are not temp files stay.
  EXPECT_EQ(Files(), (std::vector<std::string>{"analytics", "notes.txt", "prefs.json.tmp-1", "prefs.json.tmp-x"}));
  // The sweep also reaches into the subfolder and covers temporary files of other names, yet
  // leaves the folder itself.
  EXPECT_TRUE(fs::is_empty(dir_ / "analytics"));
}

TEST_F(PlayerPrefsTest, AnUnusableFileGoesAsideAndTheBackupOfTheLastGoodOneIsUsed) {
  // A way to put an unusable file at the given path, and the words the log must then contain.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* said;
  };
  // The last case links to a device that never reports an end of file, so a loader that read until
  // the end would never return.
  const Case cases[] = {
      {"malformed", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "{\"level\": "; }, "malformed"},
      {"oversized",
       [](const fs::path& f) {
         // Growing the file pads it with zero bytes, which takes it one byte over the limit
         // without building 16 MB of text here.
         std::ofstream(f, std::ios::binary) << "{}";
         fs::resize_file(f, PlayerPrefs::kMaxFileBytes + 1);
       },
       "larger than 16 MB"},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& f : Files()) fs::remove(dir_ / f);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    // Two writes are needed for a useful backup: the first creates the file with 1, the second
    // writes 2 and keeps the file with 1 as the backup.
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::EndFrame();
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::EndFrame();
    // The path must be free, since create_symlink fails where something already exists.
    fs::remove(file_);
    c.spoil(file_);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_TRUE(log.Contains(c.said, LogLevel::Error));
    EXPECT_TRUE(log.Contains("using the backup", LogLevel::Error));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);  // the file before the last write
    EXPECT_EQ(Aside().size(), 1u);
    PlayerPrefs::EndFrame();  // the main file is whole again
    // Expected without any setter call: loading from the backup counts as a change to write.
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"level", 1}}));

    // With no backup either, the store starts empty.
    fs::remove(file_);
    // The first file set aside stays in the folder, so after this second spoiled file two are
    // expected.
    fs::remove(dir_ / "prefs.json.bak");
    c.spoil(file_);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(Aside().size(), 2u);
  }
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeMadeLeavesAWorkingMemoryStore) {
  Write("{}");
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open((file_ / "sub").string()));  // under a regular file
  EXPECT_TRUE(log.Contains("data folder", LogLevel::Error));
  // An empty path means the store has no file and lives in memory only.
  EXPECT_EQ(PlayerPrefs::path(), "");
  PlayerPrefs::SetInt("k", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
}

}  // namespace

// A bot's run holds its writes and makes them now and then and when it stops: the folder must
// then hold what the same writes made one by one would have left, the backup included. Held for
// longer than the run, nothing is written before it stops; held for no time, each write goes out.
TEST_F(PlayerPrefsTest, HeldWritesLeaveTheFileAndBackupThatWritingEachWouldHave) {
  // Returns a marker for a file that cannot be opened, so "no file" can be compared like any other
  // content and is told apart from an empty one.
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return in ? ss.str() : std::string("(none)");
  };
  // The suffix is added to the string, as the path operator / would make it a name inside a
  // folder.
  const fs::path bak = file_.string() + PlayerPrefs::kBackupSuffix;
  const std::string before = "{\n  \"level\": 9\n}\n";
  // kEach writes at every frame's end and is the reference; kHeld holds for an hour, longer than
  // the test runs; kHeldNoTime holds for zero hours.
  enum Mode { kEach, kHeld, kHeldNoTime };
  // Covers starting with and without a file, and zero to three writes, since what ends up in the
  // backup depends on both.
  for (bool existing : {false, true})
    for (int writes : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(existing ? "over a file, " : "no file, ") + std::to_string(writes) + " writes");
      std::string file[3], backup[3];
      for (Mode mode : {kEach, kHeld, kHeldNoTime}) {
        std::error_code ec;
        fs::remove(file_, ec);
        fs::remove(bak, ec);
        if (existing) Write(before);
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        if (mode != kEach) PlayerPrefs::SetWriteBehind(true, std::chrono::hours(mode == kHeld ? 1 : 0));
        for (int i = 0; i < writes; ++i) {
          PlayerPrefs::SetInt("level", 10 + i);
          PlayerPrefs::EndFrame();
          // A held write already counts as taken over, so nothing is pending even though the file
          // may not have changed yet.
          EXPECT_FALSE(PlayerPrefs::pending());
        }
        // Read before write-behind is switched off, because switching it off writes out what is
        // held.
        const std::string meanwhile = read(file_);
        if (mode == kHeld) {
          EXPECT_EQ(meanwhile, existing ? before : "(none)");
        }
        PlayerPrefs::SetWriteBehind(false);
        file[mode] = read(file_);
        backup[mode] = read(bak);
        if (mode == kHeldNoTime) {
          EXPECT_EQ(meanwhile, file[mode]);
        }
        PlayerPrefs::Close();
      }
      for (Mode mode : {kHeld, kHeldNoTime}) {
        // For three writes the values are 10, 11 and 12: the file must end with 12 and the backup
        // with 11, even where 11 was never written on its own.
        EXPECT_EQ(file[mode], file[kEach]);
        EXPECT_EQ(backup[mode], backup[kEach]);
      }
      // Makes sure the comparison above means something: after two writes the backup holds 10 and
      // the file 11.
      if (writes >= 2) {
        EXPECT_NE(backup[kEach], file[kEach]);
      }
    }
  EXPECT_TRUE(std::none_of(Files().begin(), Files().end(),
                           [](const std::string& f) { return f.find(".tmp-") != std::string::npos; }));
}
