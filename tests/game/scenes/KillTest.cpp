// SIGKILL at random moments while the bot plays and saves: after every kill the data folder loads
// and the progress is never behind what the folder held before that run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameData.h"
#include "tests/support/BinaryFixture.h"

namespace fs = std::filesystem;

namespace {

struct Progress {
  int level = 0, completeLevel = 0, playNewLevel = 0, upgradeFeatures = 0;
  bool AtLeast(const Progress& o) const {
    return level >= o.level && completeLevel >= o.completeLevel && playNewLevel >= o.playNewLevel &&
           upgradeFeatures >= o.upgradeFeatures;
  }
  std::string Text() const {
    return "level " + std::to_string(level) + ", won " + std::to_string(completeLevel) + ", new " +
           std::to_string(playNewLevel) + ", upgrades " + std::to_string(upgradeFeatures);
  }
};

class KillTest : public enginetest::BinaryFixture {
 protected:
  // The folder as the next start finds it; false (with the reason) when it would not load whole.
  static bool Read(const fs::path& data, Progress& out, std::string& why) {
    const fs::path file = data / "prefs.json";
    if (!fs::exists(file)) {
      out = {};
      return true;  // killed before the first write
    }
    const auto prefs = nlohmann::json::parse(BinaryFixture::Read(file), nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
      why = "prefs.json is torn";
      return false;
    }
    if (!prefs.contains("DataVintora")) {
      out = {};
      return true;
    }
    game::GameData d;
    if (!prefs["DataVintora"].is_string() || !game::GameData::FromText(prefs["DataVintora"].get<std::string>(), d, why))
      return false;
    out = {d.level, d.missionData.completeLevel, d.missionData.playNewLevel, d.missionData.upgradeFeatures};
    return true;
  }

  // The run's errors go to `errors`, so a run that ends by itself can say why.
  pid_t Start(const fs::path& data, int seed, const fs::path& errors) const {
    const std::string content = std::string(PT_SOURCE_DIR) + "/content";
    const std::string seedText = std::to_string(seed);
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(null, 1);
      ::dup2(err >= 0 ? err : null, 2);
      ::execl(bin_.c_str(), bin_.c_str(), "--headless", "--autoplay", "1000000", "--seed", seedText.c_str(), "--data",
              data.c_str(), "--content", content.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
};

TEST_F(KillTest, ProgressSurvivesKillsAtAnyMoment) {
  const char* env = std::getenv("PT_KILLS");
  const int kills = env && std::atoi(env) > 0 ? std::atoi(env) : 50;
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  std::ofstream(data / "prefs.json") << R"({"FIRST_PLAY_1": 1})";  // past the one-time tutorial
  std::mt19937 rng(20261225);
  // Mostly mid-play, some during the start-up (the first load and save).
  std::uniform_int_distribution<int> delayUs(2'000, 400'000);
  Progress last;
  for (int k = 0; k < kills; ++k) {
    const fs::path errors = dir_ / "run.err";
    const pid_t pid = Start(data, k, errors);
    ASSERT_GT(pid, 0);
    if (k % 10 == 9) {
      // Every tenth run plays until it has saved one more win (at most 60 s), so that wins get saved
      // however slowly a loaded machine or a sanitizer build plays.
      Progress seen;
      std::string ignored;
      for (int waited = 0; waited < 60'000; waited += 20) {
        ::usleep(20'000);
        if (Read(data, seen, ignored) && seen.completeLevel > last.completeLevel) break;
      }
    } else {
      ::usleep(static_cast<useconds_t>(delayUs(rng)));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << k << " ended by itself (exit " << WEXITSTATUS(status)
                                     << "): " << BinaryFixture::Read(errors);
    Progress now;
    std::string why;
    ASSERT_TRUE(Read(data, now, why)) << "after kill " << k << ": " << why;
    ASSERT_TRUE(now.AtLeast(last)) << "after kill " << k << ": " << now.Text() << ", before it " << last.Text();
    last = now;
  }
  EXPECT_GT(last.completeLevel, 0) << "the bot never got to save a win between kills";

  // A last start loads the folder whole, and leaves no temporary file of the killed runs behind.
  std::ofstream(dir_ / "s.txt") << "frames 120\ndump state.json\n";
  const auto r = Exec("--headless --data '" + data.string() + "' " + ContentFlag() + " --script s.txt");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto state = nlohmann::json::parse(BinaryFixture::Read(dir_ / "state.json"));
  EXPECT_GE(state["LEVEL"].get<int>(), last.level);
  EXPECT_EQ(r.err.find("unreadable"), std::string::npos) << r.err;
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
