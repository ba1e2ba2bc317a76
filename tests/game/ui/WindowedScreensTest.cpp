// The scripts of docs/screens played in a real window, under Xvfb and on SDL's offscreen driver:
// every screen of the game is pictured, and no picture is blank or one flat colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/game/ui/Picture.h"

namespace {

namespace fs = std::filesystem;
using screenstest::Picture;

// Each name is also a file name: the script has to write a matching .png, and a missing one fails
// the test.
const char* const kScreens[] = {"home",     "consent",  "settings", "drive",     "win",
                                "tutorial", "lose",     "no-video", "special",   "upgrades",
                                "offline",  "tools",    "products", "rare-tool", "no-video-nofill",
                                "rating",   "mission-complete"};

// An empty driver name means the run needs xvfb-run; any other value is passed on as
// SDL_VIDEODRIVER.
void PictureEveryScreen(const std::string& video) {
  const char* bin = std::getenv("PT_BIN");
  if (!bin || !*bin) GTEST_SKIP() << "PT_BIN names the game binary (set by ctest)";
  if (video.empty() && std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";

  // The process id and driver name keep runs side by side out of each other's folder.
  fs::path out = fs::temp_directory_path() / ("pt-screens-" + std::to_string(::getpid()) + video);
  fs::remove_all(out);
  std::string cmd = (video.empty() ? std::string() : "SDL_VIDEODRIVER=" + video + " ") +
                    PT_SOURCE_DIR "/docs/screens/make.sh '" + bin + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  for (const char* name : kScreens) {
    SCOPED_TRACE(name);
    Picture p;
    // A picture that does not load ends the check here, before the cleanup, so the folder stays
    // for a look.
    ASSERT_TRUE(p.Load(out / (std::string(name) + ".png")));
    EXPECT_EQ(p.w, 540);
    EXPECT_EQ(p.h, 960);
    EXPECT_GT(p.Colours(), 60u) << "a blank window";
    // Complements the colour count: a picture may hold over 60 colours and still be almost wholly
    // one of them.
    EXPECT_LT(p.Commonest(), 0.8) << "one flat colour";
  }
  fs::remove_all(out);
}

TEST(WindowedScreens, EveryScreenIsPicturedUnderXvfb) { PictureEveryScreen(""); }

// Skips the xvfb-run check, so it can run where that tool is not installed.
TEST(WindowedScreens, EveryScreenIsPicturedOffscreen) { PictureEveryScreen("offscreen"); }

}  // namespace
