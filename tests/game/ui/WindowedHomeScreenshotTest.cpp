// The win script in a real window under Xvfb: its pictures of the home, play and win screens show
// the game, not a blank window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "tests/game/ui/Picture.h"

namespace {

namespace fs = std::filesystem;
using screenstest::Picture;

TEST(WindowedHomeScreenshot, TheWinScriptPicturesShowHomePlayAndWin) {
  const char* bin = std::getenv("PT_BIN");
  if (!bin || !*bin) GTEST_SKIP() << "PT_BIN names the game binary (set by ctest)";
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";

  fs::path dir = fs::temp_directory_path() / ("pt-windowed-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  std::string cmd = "cd '" + (dir / "work").string() + "' && SDL_AUDIODRIVER=dummy xvfb-run -a '" + bin +
                    "' --size 540x960 --data '" + (dir / "save").string() + "' --content '" PT_SOURCE_DIR
                    "/content' --script '" PT_SOURCE_DIR "/tests/scenarios/screens_win_next_level.txt' --screenshot end.png";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Picture home, play, win;
  ASSERT_TRUE(home.Load(dir / "work/home.png"));
  ASSERT_TRUE(play.Load(dir / "work/play.png"));
  ASSERT_TRUE(win.Load(dir / "work/win.png"));
  ASSERT_EQ(home.w, 540);
  ASSERT_EQ(home.h, 960);

  for (const Picture* p : {&home, &play, &win}) EXPECT_GT(p->Colours(), 60u) << "not a blank window";

  // Home: the green START button with white letters, the dark level pill with white text.
  EXPECT_GT(home.Share(0.30, 0.82, 0.70, 0.88, 51, 189, 92), 0.25);
  EXPECT_GT(home.Share(0.35, 0.83, 0.65, 0.87, 255, 255, 255, 30), 0.05);
  EXPECT_GT(home.Share(0.40, 0.015, 0.60, 0.055, 255, 255, 255, 30), 0.05);
  EXPECT_GT(home.Share(0.40, 0.015, 0.60, 0.055, 62, 70, 92, 40), 0.3);

  // Play: no START, the orange replay button at the top right.
  EXPECT_LT(play.Share(0.30, 0.82, 0.70, 0.88, 51, 189, 92), 0.05);
  EXPECT_GT(play.Share(0.87, 0.01, 0.96, 0.06, 255, 140, 31, 45), 0.3);

  // Win: the screen is dimmed around a light card with dark figures.
  EXPECT_GT(win.Share(0.15, 0.30, 0.85, 0.55, 245, 245, 250, 20), 0.4);
  EXPECT_GT(win.Share(0.30, 0.35, 0.70, 0.48, 30, 34, 50, 40), 0.03);
  EXPECT_LT(win.Share(0.0, 0.85, 1.0, 1.0, 160, 210, 245, 30), home.Share(0.0, 0.85, 1.0, 1.0, 160, 210, 245, 30));
  fs::remove_all(dir);
}

}  // namespace
