/*
 * Drives App::Run from start to exit code with a headless backend, a fresh temporary data folder
 * and a fixed seed. The scene setup passed in counts its calls, draws one random number and loads
 * a scene with a Resident, whose hooks write the order of awake, quit and destroy into a shared
 * log. A script's restart runs that setup again within the same call, so counters, draws and log
 * entries from before and after it can be compared. The other tests cover a run without a script,
 * the exit codes and a data folder that cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/App.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Not cleared by a restart, so one list shows both lives of the game in order; SetUp empties it
// for each test.
std::vector<std::string> g_log;

struct Resident : Component {
  void Awake() override { g_log.push_back("awake"); }
  // The frame number shows how long this life of the game lasted, and that counting begins again
  // at 0 after a restart.
  void OnApplicationQuit() override { g_log.push_back("quit@" + std::to_string(Time::frameCount())); }
  void OnDestroy() override { g_log.push_back("destroy"); }
};

// A backend that counts what the loop asked of it.
struct CountingBackend : HeadlessBackend {
  // Points into the fixture because App::Run takes ownership of the backend; a count kept in the
  // backend itself could not be read after the run.
  int* resets;
  explicit CountingBackend(int* r) : resets(r) {}
  void OnRuntimeReset() override { ++*resets; }
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pt-app-XXXXXX").string();
    // mkdtemp creates the folder and writes the real name over the X's in tmpl, so dir_ may be set
    // only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    g_log.clear();
    config_.headless = true;
    config_.dataDir = (dir_ / "data").string();
    config_.seed = 99;
  }
  // The 'setups' member holds the fixture's this and must leave the registry before the fixture
  // dies. Prefs are closed before their folder is deleted.
  void TearDown() override {
    Snapshot::Unregister("setups");
    Snapshot::Unregister("draws");
    PlayerPrefs::Close();
    Application::ResetState();
    Clock::Reset();
    Engine::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Script(const std::string& text) {
    const auto p = dir_ / "script.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is handed on.
    std::ofstream(p) << text;
    return p.string();
  }
  // Called once at the start and once more after each restart, so everything in it must bear being
  // repeated.
  App::SceneSetup SceneSetup() {
    return [this](const AppConfig&) {
      ++setups_;
      // Drawn before the scene is loaded, so the value depends on the seed alone and not on what
      // the scene does.
      draws_.push_back(Random::NextU64());
      SceneManager::RegisterScene(0, "first", [] { GameObject::Create("resident")->AddComponent<Resident>(); });
      SceneManager::LoadScene(0);
      Snapshot::Register("setups", [this] { return nlohmann::ordered_json(setups_); });
      // Written by the first setup only: when the script finds it after the restart, it was kept
      // from the first life and not set again.
      if (setups_ == 1) PlayerPrefs::SetInt("FIRST_PLAY_1", 1);
      return true;
    };
  }
  int Run() { return App::Run(config_, SceneSetup(), std::make_unique<CountingBackend>(&resets_)); }

  fs::path dir_;
  AppConfig config_;
  int setups_ = 0;
  int resets_ = 0;
  std::vector<uint64_t> draws_;
};

TEST_F(AppTest, RestartIsANewProcessOnTheSameDataFolder) {
  int hookRuns = 0;
  App::RegisterRestartHook("test", [&] {
    ++hookRuns;
    EXPECT_EQ(Engine::componentCount(), 0u);  // after the reset, before the scenes come back
  });
  // The end of the run only, not the restart's: after the last quit, with the scenes still up.
  App::RegisterExitHook("test", [] { g_log.push_back("exit"); });
  // The script itself goes on after the restart with its next line. The frame count is back at 0,
  // while the saved value and the clock set earlier remain.
  config_.scriptPath = Script(
      "frames 10\n"
      "expect setups 1\n"
      "clock 1/1/2025 8:00:00\n"
      "restart\n"
      "expect frame 0\n"
      "frames 1\n"
      "expect setups 2\n"
      "expect prefs.FIRST_PLAY_1 1\n"
      "expect clock 01/01/2025 08:00:00\n");
  EXPECT_EQ(Run(), 0);
  // The restart hook refers to hookRuns, a local of this test, so both hooks are replaced before
  // the test ends and later runs cannot call them.
  App::RegisterRestartHook("test", nullptr);
  App::RegisterExitHook("test", nullptr);
  EXPECT_EQ(hookRuns, 1);
  // Only the restart resets the backend; the ordinary start and end of the run add nothing to the
  // count.
  EXPECT_EQ(resets_, 1);
  ASSERT_EQ(draws_.size(), 2u);
  EXPECT_EQ(draws_[0], draws_[1]);  // the generator is seeded again, as in a new process
  EXPECT_EQ(g_log, (std::vector<std::string>{"awake", "quit@10", "destroy", "awake", "quit@1", "exit", "destroy"}));
}

TEST_F(AppTest, FramesRunWithoutAScriptAndQuitHooksRunOnce) {
  config_.frames = 30;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"awake", "quit@30", "destroy"}));
  EXPECT_TRUE(fs::is_directory(config_.dataDir));  // the data folder is made on the way in
}

TEST_F(AppTest, ExitCodesOfTheWaysARunEnds) {
  struct Case {
    std::string script;
    int frames;
    std::string screenshot;
    bool setupOk;
    int code;
  };
  // Code 2 stands for a run that could not begin, 1 for one that began and failed, 0 for a
  // finished one. A frame count of -1 means none was asked for, so the first case has neither
  // script nor frames.
  const Case cases[] = {
      {"", -1, "", true, 2},                     // headless with nothing to run
      {"frames 1\nexpect frame 2", -1, "", true, 1},
      {"frames 1\nquit\nbogus", -1, "", true, 0},
      {"", 5, "", false, 2},                     // content failed to load
      {"", 5, (dir_ / "shot.png").string(), true, 1},  // headless draws no picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + "/" + std::to_string(c.frames));
    config_.scriptPath = c.script.empty() ? "" : Script(c.script);
    config_.frames = c.frames;
    config_.screenshotPath = c.screenshot;
    testing::internal::CaptureStderr();
    // The failing setup registers no scene and just returns false, so the code 2 comes from its
    // return value alone.
    App::SceneSetup setup = c.setupOk ? SceneSetup() : App::SceneSetup([](const AppConfig&) { return false; });
    EXPECT_EQ(App::Run(config_, setup, std::make_unique<HeadlessBackend>()), c.code);
    testing::internal::GetCapturedStderr();
    Engine::Reset();
  }
}

TEST_F(AppTest, AnUnusableDataFolderStopsBeforeAnythingRuns) {
  // A folder cannot be made below a regular file, whoever runs the test, whereas a mere permission
  // bit would not stop root.
  std::ofstream(dir_ / "file") << "x";
  config_.dataDir = (dir_ / "file" / "sub").string();
  config_.frames = 1;
  LogCapture log;
  EXPECT_EQ(Run(), 2);
  // The folder is dealt with before the scene setup, so no content is loaded and no frame is run
  // for a game that could not save.
  EXPECT_EQ(setups_, 0);
  EXPECT_TRUE(log.Contains("data folder", LogLevel::Error));
}

}  // namespace
