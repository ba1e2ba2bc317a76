// Whole-game runs of the real binary: the snapshots of a lost level show the parts lower than
// they started, and a won level ends with every screw judged.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class PlayScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PT_BIN");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "PT_BIN names no game binary";
    bin_ = bin;
    dir_ = fs::path(PT_BINARY_DIR) / ("play_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  int Run(const std::string& script, const std::string& env = "", const std::string& flags = "--headless") {
    std::ofstream(dir_ / "script.txt") << script;
    std::string cmd = "cd '" + dir_.string() + "' && SDL_AUDIODRIVER=dummy " + env + " '" + bin_ + "' " + flags + " --data data --content '" +
                      PT_SOURCE_DIR "/content' --script script.txt > out.txt 2>&1";
    return std::system(cmd.c_str());
  }
  json Dump(const char* name) {
    std::ifstream in(dir_ / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
  }
  std::string Output() {
    std::ifstream in(dir_ / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string bin_;
  fs::path dir_;
};

TEST_F(PlayScenarioTest, OverDrivenScrewLosesAndTheShownPartsFall) {
  ASSERT_EQ(Run("until PanelStart\nframes 2\ntap StartPanelScript.ClickStartGame\nscrew perfect\n"
                "dump before.json\nscrew over\nwait 2\ndump after.json\n"),
            0)
      << Output();
  json before = Dump("before.json"), after = Dump("after.json");
  ASSERT_TRUE(before.is_object() && after.is_object());
  EXPECT_EQ(after["state"], "GameOver");
  EXPECT_EQ(after["combos"], json::array({"Perfect"}));
  EXPECT_EQ(after["model"]["fallen"], true);
  EXPECT_EQ(before["model"]["fallen"], false);
  const json& p0 = before["model"]["parts"];
  const json& p1 = after["model"]["parts"];
  ASSERT_EQ(p0.size(), p1.size());
  // The seat stood on the two legs slid in so far: it comes down. The legs of the later stages
  // never showed and stay where they waited.
  EXPECT_LT(p1[0][1].get<double>(), p0[0][1].get<double>() - 0.2);
  for (size_t i = 3; i < p0.size(); ++i) EXPECT_EQ(p1[i], p0[i]) << "part " << i;
}

TEST_F(PlayScenarioTest, PerfectOnEveryScrewWins) {
  ASSERT_EQ(Run("until PanelStart\nframes 2\ntap StartPanelScript.ClickStartGame\n"
                "screw perfect\nscrew perfect\nscrew perfect\nscrew perfect\nwait 1.5\ndump won.json\n"),
            0)
      << Output();
  json won = Dump("won.json");
  EXPECT_EQ(won["state"], "GameWin");
  EXPECT_EQ(won["combos"], json::array({"Perfect", "Perfect", "Perfect", "Perfect"}));
  EXPECT_EQ(won["model"]["done"], true);
  EXPECT_EQ(won["model"]["current_state"], 4);
}

TEST_F(PlayScenarioTest, ScrewCommandRejectsAnUnknownBand) {
  EXPECT_NE(Run("frames 1\nscrew sideways\n"), 0);
  EXPECT_NE(Output().find("script:2: screw: expected bad, good, perfect or over, got 'sideways'"), std::string::npos) << Output();
}

TEST_F(PlayScenarioTest, ScreenshotMidDriveShowsProductToolAndBandColour) {
  int rc = Run("until PanelStart\nframes 2\ntap StartPanelScript.ClickStartGame\nscrew perfect\nframes 75\ndown\nframes 40\n",
               "SDL_VIDEODRIVER=offscreen", "--screenshot shot.png");
  if (rc != 0 && !fs::exists(dir_ / "shot.png")) GTEST_SKIP() << "no GL context here: " << Output();
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load((dir_ / "shot.png").c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  auto count = [&](int x0, int y0, int x1, int y1, auto match) {
    int c = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        const stbi_uc* p = px + (static_cast<size_t>(y) * w + x) * 4;
        c += match(p[0], p[1], p[2]);
      }
    return c;
  };
  // 40 held frames of a 60-frame drive: the screw, at the middle of the screen, wears Good's yellow.
  int yellow = count(w / 2 - 60, h / 2 - 60, w / 2 + 60, h / 2 + 110,
                     [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; });
  // The stool's wood around it, and the robot arm's orange above it.
  int wood = count(0, h / 3, w, h, [](int r, int g, int b) { return r > 170 && g > 100 && g < 200 && b > 40 && b < 150 && r - b > 60; });
  int orange = count(0, 0, w, h / 2, [](int r, int g, int b) { return r > 180 && g > 70 && g < 150 && b < 80; });
  stbi_image_free(px);
  EXPECT_GT(yellow, 150);  // an undriven (silver) screw gives next to none
  EXPECT_GT(wood, w * h / 20);
  EXPECT_GT(orange, 200);
}

}  // namespace
