/*
 * Runs small scripts through ScriptRunner against a hand-made host and checks exit codes, error
 * text, the input each frame saw and the dumped state. The fixture's step function plays the part
 * of the main loop: it starts a new input frame, ticks the engine once and returns false when the
 * window counts as closed. Script commands advance the game through that function, a Probe
 * component records what Update and the application hooks saw, and expect lines read values
 * through Snapshot. Snapshot members, commands, clock, input and time limit are process-wide, so
 * the fixture puts them into a known state around each test. The last two tests use Snapshot
 * directly.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Filled by Probe and emptied in SetUp; the tests compare the whole list, so an extra or missing
// event fails as well as a wrong order.
std::vector<std::string> g_events;

// Writes what the game would see each frame.
struct Probe : Component {
  // Asks for the edges, not for the held state, so a press held for 30 frames leaves one down
  // entry and one up entry, each with the frame in which Update saw it.
  void Update() override {
    const auto f = std::to_string(Time::frameCount());
    if (Input::GetMouseButtonDown(0)) g_events.push_back("down@" + f);
    if (Input::GetMouseButtonUp(0)) g_events.push_back("up@" + f);
    if (Input::GetKeyDown(Key::P)) g_events.push_back("P@" + f);
    if (Input::GetKeyUp(Key::P)) g_events.push_back("P-up@" + f);
  }
  // The clock reading goes into the entry so that a test can tell on which side of the pause the
  // clock was moved.
  void OnApplicationPause(bool p) override {
    g_events.push_back(std::string(p ? "pause " : "resume ") + Clock::Now().ToString());
  }
  void OnApplicationFocus(bool f) override { g_events.push_back(f ? "focus" : "blur"); }
};

class ScriptRunnerTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
    Clock::Reset();
    PlayerPrefs::Close();
    Application::ResetState();
    g_events.clear();
    // Stands in for the application's loop: one call is one frame, and false tells the runner that
    // there will be no more frames.
    host_.step = [this] {
      // Checked before the tick, so with stopAfter_ at 5 the fifth frame still runs and the sixth
      // call is refused with the frame count left at 5.
      if (stopAfter_ >= 0 && Time::frameCount() >= stopAfter_) return false;
      // Has to come before the tick: what a script line pressed or released between two frames is
      // then what Update reads in the coming frame.
      Input::NewFrame();
      Engine::Tick(enginetest::kFrame);
      return true;
    };
    // One value of each kind the path and compare rules must handle: nested arrays, a string that
    // looks like a number, a bool, and a key with a dot that can be reached only in quoted
    // brackets.
    Snapshot::Register("obj", [] {
      return Json::parse(R"({"a": [1, 2.5, {"b": "x y"}], "s": "100", "t": true, "dot.key": 3})");
    });
    // A float widened to double is 0.10000000149011612, so 'expect f 0.1' passes only if the
    // comparison allows for float precision.
    Snapshot::Register("f", [] { return Json(0.1f); });
    // With no argument a.at(0) throws std::out_of_range, which the error table uses to show that a
    // handler's exception of a foreign type is reported with the script line too.
    ScriptRunner::RegisterCommand("timescale", [](const ScriptRunner::Args& a, ScriptContext& ctx) {
      Time::SetTimeScale(static_cast<float>(ctx.Number(a.at(0), "a scale")));
    });
  }
  // A test that lowers the time limit may stop at an assertion before it restores it, so the limit
  // is put back here as well.
  void TearDown() override {
    ScriptRunner::SetTimeLimit(ScriptRunner::kDefaultTimeLimit);
    Snapshot::Unregister("obj");
    Snapshot::Unregister("f");
    Application::ResetState();
    Input::Reset();
    Clock::Reset();
    EngineTest::TearDown();
  }
  int Run(const std::string& text) { return ScriptRunner::Run(text, host_); }
  ScriptHost host_;
  // Frame count at which the pretended window closes; a negative value leaves it open.
  int64_t stopAfter_ = -1;
};

TEST_F(ScriptRunnerTest, GoodScriptsRunToTheEnd) {
  // Each entry is a whole script that must end with 0. At 60 frames a second 'wait 1.5' is 90
  // frames and 'wait 0' adds none. The second 'expect time' is off by 1e-7 and must still pass.
  // Waits count game time, so at scale 0.5 one second takes 120 frames. The corner 540 960 still
  // counts as on the screen, key names ignore case, and objects compare equal whatever the order
  // of their members.
  const char* scripts[] = {
      "frames 120\nexpect frame 120\nexpect time 2\nexpect time 2.0000001",
      "# a comment\n\n   \t\nwait 1.5   # trailing comment\nexpect frame 90\nwait 0\nexpect frame 90\r\n",
      "clock 12/17/2024 10:00:00\nbackground 180\nexpect clock 12/17/2024 10:03:00",
      "clock 2024-12-31 23:59:00\nbackground 60.5\nexpect clock \"01/01/2025 00:00:00\"",
      "expect obj.a[1] 2.5\nexpect obj.a[2].b x y\nexpect obj.a[2].b \"x y\"\nexpect obj.s 100\nexpect obj.s \"100\"",
      "expect obj.t true\nexpect obj.a [1, 2.5, {\"b\": \"x y\"}]\nexpect obj[\"dot.key\"] 3\nexpect f 0.1",
      "expect obj {\"t\": true, \"s\": \"100\", \"dot.key\": 3.0, \"a\": [1, 2.5, {\"b\": \"x y\"}]}",
      "expect prefs {}\nexpect clock 12/17/2024 10:00:00\nexpect frame 0",
      "timescale 0.5\nwait 1\nexpect frame 120\nexpect time 1",
      "down\nup\ndown 0 0\nup\ndown 540 960\nhold 0.1 10 10\nkey SPACE\nkey esc",
      "\357\273\277frames 1\nexpect frame 1",  // a BOM (octal: a hex escape would swallow the 'f'), then the script
  };
  for (const char* s : scripts) {
    // The scripts expect absolute frame numbers and times, and some move the clock, so both start
    // afresh for each one.
    Engine::Reset();
    Clock::Reset();
    EXPECT_EQ(Run(s), 0) << s << "\n" << ScriptRunner::lastError();
  }
}

TEST_F(ScriptRunnerTest, BadLinesFailWithTheirLineNumber) {
  // The error is only the beginning of the expected message, which lets a case leave out a tail
  // that is long or depends on the standard library.
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frames 10\nbogus 1", "script:2: unknown command 'bogus'"},
      {"frames x", "script:1: frames: expected a whole number of frames, got 'x'"},
      {"frames 1.5", "script:1: frames: expected a whole number of frames, got '1.5'"},
      {"frames -1", "script:1: frames: expected 0 or more frames, got -1"},
      {"frames", "script:1: frames: expected a number of frames"},
      {"frames 1 2", "script:1: frames: expected a number of frames"},
      {"wait -1", "script:1: wait: seconds must be 0 or more, got -1"},
      {"wait 1s", "script:1: wait: expected seconds, got '1s'"},
      {"wait nan", "script:1: wait: expected seconds, got 'nan'"},
      {"down 10", "script:1: down: expected X Y in pixels, or nothing for the screen centre"},
      {"down 9999 10", "script:1: down: point 9999 10 is outside the 540x960 screen"},
      {"down -1 10", "script:1: down: point -1 10 is outside the 540x960 screen"},
      {"up now", "script:1: up: takes no arguments"},
      {"hold", "script:1: hold: expected seconds"},
      {"key Q2", "script:1: key: unknown key 'Q2'"},
      {"key", "script:1: key: expected a key name"},
      {"background", "script:1: background: expected seconds"},
      {"background -5", "script:1: background: seconds must be 0 or more, got -5"},
      {"clock 2/30/2024 10:00:00", "script:1: clock: cannot read '2/30/2024 10:00:00' as MM/dd/yyyy HH:mm:ss"},
      {"clock", "script:1: clock: cannot read ''"},
      {"\n\n# c\nexpect frame 5", "script:4: expect frame: got 0, expected 5"},
      {"expect clock 12/17/2024 10:00:01", "script:1: expect clock: got \"12/17/2024 10:00:00\", expected 12/17/2024 10:00:01"},
      {"expect nothing.here 1", "script:1: expect nothing.here: no member 'nothing' in the snapshot"},
      {"expect obj.zz 1", "script:1: expect obj.zz: no member 'zz' in obj"},
      {"expect obj.a[9] 1", "script:1: expect obj.a[9]: obj.a has 3 elements, no [9]"},
      {"expect obj.a[x] 1", "script:1: expect obj.a[x]: bad index [x]"},
      {"expect obj.s[0] 1", "script:1: expect obj.s[0]: obj.s is not an array"},
      {"expect obj.t false", "script:1: expect obj.t: got true, expected false"},
      {"expect f 0.2", "script:1: expect f: got 0.10000000149011612, expected 0.2"},
      {"expect frame", "script:1: expect: expected PATH VALUE"},
      {"dump", "script:1: dump: expected a file name"},
      {"dump /nonexistent-folder/x.json", "script:1: dump: cannot write /nonexistent-folder/x.json"},
      {"restart", "script:1: restart: not available here"},
      {"quit now", "script:1: quit: takes no arguments"},
      {"timescale 0\nwait 1", "script:2: wait: game time stands still"},
      {"timescale", "script:1: vector"},  // a handler's own exception still names the line
      // Commands that would run for days stop at once.
      {"wait 1e9", "script:1: wait: at most 3600 s of game time in one command (--script-limit S), got 1e+09"},
      {"frames 2147483647", "script:1: frames: at most 3600 s of game time in one command"},
      {"hold 1e9", "script:1: hold: at most 3600 s of game time in one command"},
      {"background 1e308", "script:1: background: at most 3.15576e+09 seconds away, got 1e308"},
      // The offending word escaped and cut.
      {"key \x01\xff\xc3\xa9", "script:1: key: unknown key '\\x01\\xFF\xc3\xa9'"},
      {"\x1b[31mred 1", "script:1: unknown command '\\x1B[31mred'"},
      {"wait 1\x7f", "script:1: wait: expected seconds, got '1\\x7F'"},
  };
  for (const auto& c : cases) {
    Engine::Reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.script), 1) << c.script;
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test.
    EXPECT_EQ(ScriptRunner::lastError().rfind(c.error, 0), 0u) << "got: " << ScriptRunner::lastError();
    // The failure goes to stderr as exactly one line with the same text as lastError(), and
    // nothing else may be printed during the run.
    EXPECT_EQ(err, ScriptRunner::lastError() + "\n");
  }
}

TEST_F(ScriptRunnerTest, LongWordsAreCutAndTheRunStopsAtItsTimeLimit) {
  testing::internal::CaptureStderr();
  // The word is cut to its first 80 characters and three dots mark the cut, so a huge word cannot
  // flood the message.
  EXPECT_EQ(Run("key " + std::string(500, 'A')), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ScriptRunner::lastError(), "script:1: key: unknown key '" + std::string(80, 'A') + "...'");

  ScriptRunner::SetTimeLimit(2);
  testing::internal::CaptureStderr();
  // The limit adds up over the whole script: 60 frames and 0.5 s use 1.5 of the 2 seconds, so the
  // last line gets 30 of its 60 frames before it fails, which is why the count below is 120.
  EXPECT_EQ(Run("frames 60\nwait 0.5\nframes 60"), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ScriptRunner::lastError(), "script:3: frames: the script ran into its time limit of 2 s (--script-limit S)");
  EXPECT_EQ(Time::frameCount(), 120);
  ScriptRunner::SetTimeLimit(ScriptRunner::kDefaultTimeLimit);
  Engine::Reset();
  EXPECT_EQ(Run("frames 120"), 0);  // each run has the whole limit
}

TEST_F(ScriptRunnerTest, HoldAndKeyAreSeenFrameByFrameAndReleasesInTheNextFrame) {
  GameObject::Create("probe")->AddComponent<Probe>();
  // Frame 1 passes first. The hold covers frames 2 to 31, so its release shows in frame 32; the
  // key is down in 33 and up in 34. The final down and up have no frame between them and still
  // arrive in two frames, 35 and 36, since a press and release within one frame could be missed by
  // the game.
  ASSERT_EQ(Run("frames 1\nhold 0.5\nframes 1\nkey P\nframes 1\ndown\nup\nframes 2"), 0) << ScriptRunner::lastError();
  EXPECT_EQ(g_events, (std::vector<std::string>{"down@2", "up@32", "P@33", "P-up@34", "down@35", "up@36"}));
}

TEST_F(ScriptRunnerTest, BackgroundPausesMovesTheClockAndComesBack) {
  GameObject::Create("probe")->AddComponent<Probe>();
  // The button is still held when the game goes to the background, and the script has no up line.
  ASSERT_EQ(Run("frames 1\ndown\nframes 1\nbackground 3600\nframes 1\nexpect frame 3"), 0) << ScriptRunner::lastError();
  // Focus is lost before the pause and comes back after the resume, and the clock has its hour
  // added between pause and resume. The held button is let go by the trip itself and the game sees
  // that in its first frame back, frame 3.
  EXPECT_EQ(g_events, (std::vector<std::string>{"down@2", "blur", "pause 12/17/2024 10:00:00",
                                                "resume 12/17/2024 11:00:00", "focus", "up@3"}));
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 3 * static_cast<double>(enginetest::kFrame));  // no game time passed away
}

TEST_F(ScriptRunnerTest, QuitAndAClosedWindowEndTheRunCleanly) {
  // The unknown command after quit is never reached: a line is judged only when its turn comes, so
  // the run still ends with 0.
  EXPECT_EQ(Run("frames 2\nquit\nbogus"), 0);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(Time::frameCount(), 2);
  // The quitting flag outlives a run and Engine::Reset comes separately, so both are cleared
  // before the second run.
  Application::ResetState();
  Engine::Reset();
  stopAfter_ = 5;  // the window closes after frame 5
  // A closed window is a normal end: the frames line stops early, the impossible expect after it
  // is not evaluated, and the result is 0.
  EXPECT_EQ(Run("frames 100\nexpect frame 1000"), 0);
  EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(ScriptRunnerTest, RegisteredCommandsGetArgumentsAndCanFailOrReplaceBuiltins) {
  std::vector<std::string> seen;
  // The arguments arrive with their quotes taken off, while rest() gives the text as written,
  // quotes kept and the trailing comment removed.
  ScriptRunner::RegisterCommand("probe", [&](const ScriptRunner::Args& a, ScriptContext& ctx) {
    seen.insert(seen.end(), a.begin(), a.end());
    seen.push_back("rest=" + ctx.rest());
    // The condition is met after three frames, 0.05 s, well inside the one second allowed; false
    // would mean that the time ran out first.
    if (!ctx.AdvanceUntil([] { return Time::frameCount() >= 3; }, 1.0)) ctx.Fail("probe: timed out");
    if (a.size() > 2) ctx.Fail("probe: too many");
  });
  EXPECT_EQ(Run("probe one \"two words\"  # note"), 0) << ScriptRunner::lastError();
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two words", "rest=one \"two words\""}));
  EXPECT_EQ(Time::frameCount(), 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("frames 1\nprobe a b c"), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ScriptRunner::lastError(), "script:2: probe: too many");
  EXPECT_TRUE(ScriptRunner::HasCommand("probe"));
}

TEST_F(ScriptRunnerTest, DumpWritesTheWholeSnapshot) {
  // The process id keeps test processes that run at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("pt-dump-" + std::to_string(::getpid()) + ".json");
  PlayerPrefs::SetInt("Data_SF", 1);
  PlayerPrefs::SetString("DataVintora", "{}");
  ASSERT_EQ(Run("frames 30\nclock 1/2/2025 3:04:05\ndump " + path.string()), 0) << ScriptRunner::lastError();
  std::ifstream in(path);
  const Json j = Json::parse(in);
  // Removed before the checks, so that a failing one leaves no file behind.
  std::filesystem::remove(path);
  EXPECT_EQ(j["frame"], 30);
  EXPECT_NEAR(j["time"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(j["clock"], "01/02/2025 03:04:05");
  // An ordered_json object compares its members in sequence, so both sides are turned into plain
  // json, where order does not count. The saved string "{}" must stay a string and not become an
  // object.
  EXPECT_EQ(nlohmann::json(j["prefs"]), (nlohmann::json{{"Data_SF", 1}, {"DataVintora", "{}"}}));
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  // An assertion rather than an expectation, because the next statement forms begin() + 4 and
  // needs at least four names.
  ASSERT_GE(names.size(), 4u);
  // The order is part of the format: the built-in members lead and registered ones follow. It can
  // be checked only because the file was parsed as ordered_json.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"frame", "time", "clock", "prefs"}));

  // A name with a blank is quoted in the script; the quotes are not part of the name.
  const auto spaced = path.parent_path() / ("pt dump " + std::to_string(::getpid()) + ".json");
  ASSERT_EQ(Run("dump \"" + spaced.string() + "\""), 0) << ScriptRunner::lastError();
  EXPECT_TRUE(std::filesystem::remove(spaced));
}

// Uses no fixture, so it takes its own members out of the shared registry at the end. A member
// that throws must cost only its own value: it becomes null, an error is logged, and the others
// are still taken.
TEST(SnapshotTest, MembersKeepTheirPlaceAndAFailingOneIsNull) {
  Snapshot::Register("zz_first", [] { return Json(1); });
  Snapshot::Register("zz_broken", []() -> Json { throw std::runtime_error("boom"); });
  Snapshot::Register("zz_first", [] { return Json(2); });  // replaced in place
  Json j;
  {
    LogCapture log;
    j = Snapshot::Take();
    EXPECT_TRUE(log.Contains("zz_broken failed: boom", LogLevel::Error));
  }
  EXPECT_EQ(j["zz_first"], 2);
  EXPECT_TRUE(j["zz_broken"].is_null());
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  auto first = std::find(names.begin(), names.end(), "zz_first");
  ASSERT_NE(first, names.end());
  // zz_first was registered a second time after zz_broken but still stands before it, which shows
  // that a new function for a known name takes over the old position.
  EXPECT_EQ(*(first + 1), "zz_broken");
  Snapshot::Unregister("zz_first");
  Snapshot::Unregister("zz_broken");
  EXPECT_FALSE(Snapshot::Has("zz_first"));
  EXPECT_TRUE(Snapshot::Has("prefs"));
}

TEST(SnapshotTest, LookupWalksObjectsAndArrays) {
  const Json root = Json::parse(R"({"model": {"parts": [[0, 1.5, 2], [3, 4, 5]]}, "labels": ["A", "B"]})");
  EXPECT_EQ(Snapshot::Lookup(root, "model.parts[1][2]"), Json(5));
  EXPECT_EQ(Snapshot::Lookup(root, "labels[1]"), Json("B"));
  // A path may begin with a quoted member in brackets, the form needed for names that contain a
  // dot.
  EXPECT_EQ(Snapshot::Lookup(root, "[\"labels\"][0]"), Json("A"));
  // Empty path, empty step at the start, end or middle, unclosed bracket, negative index, and an
  // index one past the end of the two labels. Each must give no value and also a reason, since
  // expect lines show that reason to the script's author.
  for (const char* bad : {"", ".model", "model.", "model..parts", "model.parts[", "labels[-1]", "labels[2]"}) {
    std::string why;
    EXPECT_FALSE(Snapshot::Lookup(root, bad, &why).has_value()) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
