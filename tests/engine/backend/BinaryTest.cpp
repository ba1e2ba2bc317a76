// The real game binary, run headless through its flags and scripts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/BinaryFixture.h"

namespace fs = std::filesystem;

namespace {

using Result = enginetest::BinaryResult;

// Each Script call overwrites s.txt and starts the binary anew in the test's own folder, so
// relative names such as data and out.json land there. The data folder stays between two calls of
// one test, which lets the second process find what the first one saved.
class BinaryTest : public enginetest::BinaryFixture {
 protected:
  Result Script(const std::string& text) {
    std::ofstream(dir_ / "s.txt") << text;
    return Exec("--headless --data data " + ContentFlag() + " --script s.txt");
  }
};

TEST_F(BinaryTest, AScriptDrivesFramesClockBackgroundAndDump) {
  const Result r = Script(
      "frames 120\n"
      "expect frame 120\n"
      "clock 12/17/2024 10:00:00\n"
      "background 180\n"
      "expect clock 12/17/2024 10:03:00\n"
      "dump out.json\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(Read(dir_ / "out.json"));
  EXPECT_EQ(j["frame"], 120);
  // Game time is the sum of 120 frame steps of 1/60 s, so it is compared with a small tolerance.
  EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-5);
  EXPECT_EQ(j["clock"], "12/17/2024 10:03:00");
  EXPECT_TRUE(j["prefs"].is_object());
  // The prefs file may be missing only when there was nothing to save.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.json") || j["prefs"].empty());
}

TEST_F(BinaryTest, AFailingLineNamesItselfAndExitsOne) {
  const Result r = Script("frames 2\n# fine so far\nframes two\nframes 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("script:3: frames: expected a whole number of frames, got 'two'\n"), std::string::npos) << r.err;
  const Result u = Script("frames 1\nfly away\n");
  EXPECT_EQ(u.code, 1);
  EXPECT_NE(u.err.find("script:2: unknown command 'fly'"), std::string::npos) << u.err;
  const Result e = Script("frames 3\nexpect frame 4\n");
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("script:2: expect frame: got 3, expected 4"), std::string::npos) << e.err;
  // The game's own waits are bounded too, and --script-limit sets the run's limit.
  const Result until = Script("until PanelStart 1e308\n");
  EXPECT_EQ(until.code, 1);
  EXPECT_NE(until.err.find("script:1: until: at most 3600 s of game time in one command"), std::string::npos) << until.err;
  // Written by hand because Script() has no room for more flags. The first wait uses 2 of the 3
  // seconds, so the second one is cut off after one more and is the line that gets named.
  std::ofstream(dir_ / "s.txt") << "wait 2\nwait 2\n";
  const Result limited = Exec("--headless --data data " + ContentFlag() + " --script s.txt --script-limit 3");
  EXPECT_EQ(limited.code, 1);
  EXPECT_NE(limited.err.find("script:2: wait: the script ran into its time limit of 3 s"), std::string::npos) << limited.err;
}

TEST_F(BinaryTest, QuitAndRestartKeepTheDataFolder) {
  // Code 0 proves two things at once: the frame count was 0 after the restart, and quit ended the
  // run before the last expect, which could not hold.
  const Result r = Script("frames 5\nrestart\nexpect frame 0\nframes 2\nquit\nexpect frame 999\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The script's clock stays in the script's run: the save it leaves holds no quit time of that clock
// (played later on the real clock it would pay the years in between), and the next run counts the
// unknown quit time as its now.
TEST_F(BinaryTest, AScriptedClockLeavesNoQuitTimeInTheSave) {
  // Ten minutes in the background on the script's clock give the game a reason to note a time,
  // which must not reach the saved file.
  const Result r = Script("until PanelStart 5\nbackground 600\nwait 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto prefs = nlohmann::json::parse(Read(dir_ / "data" / "prefs.json"));
  // Parsed twice: the prefs file is JSON, and the save inside it is a string that holds JSON of
  // its own.
  const auto save = nlohmann::json::parse(prefs["DataVintora"].get<std::string>());
  EXPECT_EQ(save["timeQuitGame"], "");
  // The quit time must be blanked and not dropped, so the member count is checked besides the
  // empty value.
  EXPECT_EQ(save.size(), 18u) << "every member kept";

  // The second process reads the save of the first. Its clock begins at 12/17/2024 10:00:00, and
  // the blank quit time must be read as that moment, so that no time away is counted.
  const Result again = Script("until PanelStart 5\nframes 2\nexpect save.timeQuitGame \"12/17/2024 10:00:00\"\n");
  EXPECT_EQ(again.code, 0) << again.err;
}

TEST_F(BinaryTest, BadFlagsGiveOneLineAndExitTwo) {
  // 18446744073709551616 is two to the power of 64, one more than a 64-bit seed can hold, so it
  // must be refused and not wrap to 0. A lone --headless is well formed but gives the game nothing
  // to run.
  const char* bad[] = {"--bogus", "--size 12", "--size 0x960", "--size 540x", "--frames -3", "--frames x",
                       "--seed abc", "--seed -1", "--seed 18446744073709551616", "--headless", "--headless --script missing.txt", "--autoplay -1"};
  std::vector<std::string> runs;
  for (const char* args : bad) runs.push_back(std::string(args) + " --data data");
  runs.push_back("--headless --frames 1 --data ''");  // not the home folder
  // Zero, negative, unreadable, far too large and not-a-number; the last needs a check of its own,
  // since a plain range comparison with nan is false either way.
  for (const char* limit : {"0", "-1", "x", "1e99", "nan"})
    runs.push_back(std::string("--headless --frames 1 --data data --script-limit ") + limit);
  for (const std::string& args : runs) {
    const Result r = Exec(args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.err;
    // Exactly one line break: neither a usage text nor a second message may follow the error.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("perfect-torque: ", 0), 0u) << args << ": " << r.err;
  }
}

TEST_F(BinaryTest, TheDemoTakesTheInterfaceCommandsToo) {
  std::ofstream(dir_ / "s.txt") << "frames 2\nexpect labels []\ntap Nobody.Click\n";
  const Result r = Exec("--headless --demo --data data " + ContentFlag() + " --script s.txt");
  EXPECT_EQ(r.code, 1);
  // Compared as a whole, so the first two lines passed and printed nothing; the empty label list
  // shows that the expect command knows the interface in the demo as well.
  EXPECT_EQ(r.err, "script:3: tap: no active, visible, interactable button bound to Nobody.Click\n");
}

TEST_F(BinaryTest, NoDisplaySaysSoInsteadOfPlayingUnseen) {
  // No X server to reach and no Wayland: SDL would fall back to drawing offscreen.
  const Result r = Exec("--data data " + ContentFlag() + " --frames 1",
                        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4321 XDG_RUNTIME_DIR=.");
  // A missing display is a failure with code 1, not the 2 of a bad flag, and the message has to
  // point to --headless as the way to run without one.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("perfect-torque: no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(BinaryTest, VersionAndHelp) {
  const Result v = Exec("--version");
  EXPECT_EQ(v.code, 0);
  // Only the name and the blank after it are fixed, so a new version number does not break the
  // test.
  EXPECT_EQ(v.out.rfind("perfect-torque ", 0), 0u) << v.out;
  const Result h = Exec("--help");
  EXPECT_EQ(h.code, 0);
  for (const char* flag : {"--headless", "--script", "--data", "--content", "--seed", "--size", "--fullscreen",
                           "--screenshot", "--frames", "--autoplay", "--version", "--dev", "--demo"})
    EXPECT_NE(h.out.find(flag), std::string::npos) << flag;
}

}  // namespace

// Without --content the game looks beside its own binary first, then in the data folder beside it
// (an installed tree unpacked anywhere), then the installed one; a moved binary with none fails
// with one line instead of playing without content.
TEST_F(BinaryTest, TheContentIsFoundFromTheBinarysOwnPlace) {
  // A small installed tree: the binary goes to bin, and the places for its content are added one
  // by one, weakest first. Each new place must win over the ones already there, which proves the
  // order of the search and not only that each place works.
  const fs::path root = dir_ / "game";
  fs::create_directories(root / "bin");
  fs::copy_file(bin_, root / "bin" / "perfect-torque");
  // The add option keeps the copied permissions and makes sure that the owner can execute the
  // file.
  fs::permissions(root / "bin" / "perfect-torque", fs::perms::owner_all, fs::perm_options::add);
  // Exec starts whatever bin_ names, so from here on the moved copy runs and looks around its own
  // folder.
  bin_ = (root / "bin" / "perfect-torque").string();
  const fs::path content = fs::path(PT_SOURCE_DIR) / "content";
  auto chosen = [&](const std::string& flags) { return Exec("--dev --headless --frames 1 --data data " + flags); };

  // Where the game is installed on the machine, the copy would rightly find that content, so the
  // failing case can be tried only without it.
  if (!fs::exists("/usr/local/share/perfect-torque/levels.json")) {
    const Result none = chosen("");
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("no content folder next to the binary"), std::string::npos) << none.err;
  }
  fs::create_directories(root / "share");
  // A link is enough and saves copying the whole content folder.
  fs::create_directory_symlink(content, root / "share" / "perfect-torque");
  const Result share = chosen("");
  ASSERT_EQ(share.code, 0) << share.err;
  EXPECT_NE(share.err.find("(the data folder beside the binary)"), std::string::npos) << share.err;

  // The share folder is still in place, so this shows that content next to the binary is preferred
  // to it.
  fs::create_directory_symlink(content, root / "bin" / "content");
  const Result beside = chosen("");
  ASSERT_EQ(beside.code, 0) << beside.err;
  EXPECT_NE(beside.err.find("(next to the binary)"), std::string::npos) << beside.err;

  // Both folders exist by now and the flag still decides.
  const Result flag = chosen(ContentFlag());
  ASSERT_EQ(flag.code, 0) << flag.err;
  EXPECT_NE(flag.err.find("content: " + content.string() + " (--content)"), std::string::npos) << flag.err;
  // An empty flag value is an error and must not fall back to the folders that would work.
  EXPECT_EQ(chosen("--content ''").code, 2);
}
