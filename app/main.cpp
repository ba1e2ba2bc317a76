// perfect-torque: the game, in a window or headless.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "app/ContentLocator.h"
#include "app/Revision.h"
#include "engine/backend/App.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/HeapTrim.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAutomation.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/Scenes.h"
#include "game/services/ServiceReports.h"

#ifndef PT_VERSION
#define PT_VERSION "0.0.0"
#endif
#ifndef PT_INSTALL_DATADIR
#define PT_INSTALL_DATADIR ""
#endif

namespace {

// Splits at the first x or X and needs a whole number on both sides: "540x960" gives 540 and 960,
// while "540x960x2" fails because the second half stops at its own x. On failure w may already be
// overwritten, so the caller must not go on with it.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it can't use, so the end test is what refuses
    // "960px"; an empty side such as "540x" fails through ec.
    return ec == std::errc() && p == s.data() + s.size() && out >= 16 && out <= 16384;
  };
  return whole(std::string_view(text).substr(0, x), w) && whole(std::string_view(text).substr(x + 1), h);
}

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& line) {
  std::fprintf(stderr, "perfect-torque: %s\n", line.c_str());
  return 2;
}

}  // namespace

// Settles the whole command line before App::Run starts: parse, convert the values kept as text,
// print a report and leave if one was asked for, check which options go together, then find the
// content. A refused option or combination ends in Fail with exit code 2; otherwise the result of
// App::Run is the exit code.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): an escape ends the run loudly
  engine::AppConfig config;
  config.name = "perfect-torque";
  config.organization = "PerfectTorque";
  config.title = "Perfect Torque";
  std::string size;
  int autoplay = 0;  // a bot plays this many level attempts (0: none)

  CLI::App cli{"Perfect Torque: drive the screws, build the products.", "perfect-torque"};
  cli.set_version_flag("--version", std::string("perfect-torque ") + PT_VERSION + " (revision " + PT_REVISION + ")");
  cli.add_flag("--headless", config.headless, "Run without a window (scripted input, 1/60 s frames)");
  cli.add_option("--script", config.scriptPath, "Run an automation script, then quit")->type_name("FILE");
  std::string scriptLimit;
  cli.add_option("--script-limit", scriptLimit, "Seconds of game time a script may take in all (default 3600)")
      ->type_name("S");
  // The option pointer is kept because its count() later tells an empty name from an option that
  // was not given; contentOpt serves the same purpose.
  auto* dataFlag = cli.add_option("--data", config.dataDir, "Save and settings folder (default: the user data folder)")
                       ->type_name("DIR");
  std::string contentFlag;
  auto* contentOpt = cli.add_option("--content", contentFlag,
                 "Folder of the authored content (default: next to the binary, else the installed one)")
      ->type_name("DIR");
  // Held as text so that the strict conversion after parsing decides what counts as a number; left
  // empty, config.seed keeps its default.
  std::string seed;
  cli.add_option("--seed", seed, "Seed of the random generator")->type_name("N");
  cli.add_option("--size", size, "Window size in pixels, e.g. 540x960")->type_name("WxH");
  cli.add_flag("--fullscreen", config.fullscreen, "Fill the screen");
  cli.add_option("--screenshot", config.screenshotPath, "Save a PNG at the end of the script or of --frames")
      ->type_name("FILE");
  // Refuses negative counts during parsing, so a negative config.frames further down can only be
  // the untouched default.
  const auto count = CLI::Range(0, std::numeric_limits<int>::max());
  cli.add_option("--frames", config.frames, "Quit after N frames")->type_name("N")->check(count);
  cli.add_option("--autoplay", autoplay, "A bot plays N level attempts")
      ->type_name("N")
      ->check(count);
  std::string botSkill, balanceChart;
  cli.add_option("--bot-skill", botSkill,
                 "With --autoplay: a balance run by a player of these shares of Bad, Good and Perfect releases "
                 "(e.g. 0.2,0.5,0.3); writes balance.csv")
      ->type_name("B,G,P");
  cli.add_option("--balance-chart", balanceChart, "With --bot-skill: draw money and level against attempts into this PNG")
      ->type_name("FILE");
  cli.add_flag("--dev", config.dev, "Developer mode: info log lines too");
  cli.add_flag("--stats", config.stats, "Print frame statistics per scene and screen at exit");
  cli.add_flag("--demo", config.demo, "Show the renderer's demo scene instead of the game");
  bool listNotifications = false, analyticsReport = false;
  cli.add_flag("--list-notifications", listNotifications,
               "Print the pending reminders of the data folder (time, title, text) and exit");
  cli.add_flag("--analytics-report", analyticsReport,
               "Print the level and rewarded-video funnels from the data folder's analytics and exit");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests derive from ParseError in CLI11, so they must be caught before it;
    // otherwise --help would be reported as an error with exit code 2.
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, whatever CLI11 would print.
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n') c = ' ';
    return Fail(what + " (see --help)");
  }

  // An empty name would fall back to the folder the game runs in.
  if (dataFlag->count() > 0 && config.dataDir.empty()) return Fail("--data: expected a folder, got an empty name");
  // LocateContent reads an empty flag as "not given" and would quietly search the default folders
  // instead.
  if (contentOpt->count() > 0 && contentFlag.empty()) return Fail("--content: expected a folder, got an empty name");
  if (!size.empty() && !ParseSize(size, config.width, config.height))
    return Fail("--size: expected WxH with each side from 16 to 16384 pixels, got '" + size + "'");
  if (!seed.empty()) {
    // Strictly decimal: the generic reader takes -1 and past 2^64 - 1 as some other seed.
    auto [p, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), config.seed);
    // Both tests are needed: 18446744073709551616 overflows and sets ec, while "12abc" converts to
    // 12 and is caught only because p stops before the end.
    if (ec != std::errc() || p != seed.data() + seed.size())
      return Fail("--seed: expected a whole number from 0 to 18446744073709551615, got '" + seed + "'");
  }
  if (!scriptLimit.empty()) {
    double s = 0;
    // from_chars also reads "nan" and "inf". Writing !(s > 0) refuses nan, for which s <= 0 would
    // be false; the upper bound refuses inf. At 60 frames a second the largest limit makes
    // 1,892,160,000 frames, still below the 32-bit maximum of 2,147,483,647.
    auto [p, ec] = std::from_chars(scriptLimit.data(), scriptLimit.data() + scriptLimit.size(), s);
    // A year of frames is already past any test; the frame count must stay a plain integer.
    if (ec != std::errc() || p != scriptLimit.data() + scriptLimit.size() || !(s > 0) || s > 31536000)
      return Fail("--script-limit: expected seconds above 0 and at most 31536000, got '" + scriptLimit + "'");
    config.scriptLimit = s;
  }
  // The reports need only the data folder, so they finish here, before the content is looked for.
  // Their text goes to stdout and errors to stderr, so the output can be piped.
  if (listNotifications || analyticsReport) {
    if (listNotifications && analyticsReport) return Fail("--list-notifications and --analytics-report: give only one");
    const std::string dir = engine::App::DataFolder(config);
    if (dir.empty()) return Fail("no user data folder on this system; give one with --data DIR");
    std::string out, error;
    bool ok = listNotifications ? game::ListNotifications(dir, out, error) : game::AnalyticsReportText(dir, out, error);
    if (!ok) return Fail(error);
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  // With no window to close, a headless run has to be given something that ends it. --frames 0
  // passes, since only a negative value means the option is absent.
  if (config.headless && config.scriptPath.empty() && config.frames < 0 && autoplay <= 0)
    return Fail("a headless run needs --script FILE, --frames N or --autoplay N");
  if (autoplay > 0 && !config.scriptPath.empty())
    return Fail("--autoplay and --script both drive the input; give only one");
  config.drivesItself = autoplay > 0;
  // The chart depends on the skill and the skill on the bot, so each missing piece gets its own
  // message. The balance is handed over here, ahead of the setup step that installs the bot.
  if (!botSkill.empty() || !balanceChart.empty()) {
    if (autoplay <= 0) return Fail("--bot-skill and --balance-chart go with --autoplay N");
    if (botSkill.empty()) return Fail("--balance-chart needs --bot-skill B,G,P");
    game::AutoPlayer::Balance balance;
    std::string why;
    if (!game::AutoPlayer::ParseSkill(botSkill, balance, why)) return Fail("--bot-skill: " + why);
    balance.chartPath = balanceChart;
    game::AutoPlayer::SetBalance(balance);
  }
  if (!config.scriptPath.empty()) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a missing script and a folder
    // end in the same message.
    if (!std::filesystem::is_regular_file(config.scriptPath, ec))
      return Fail("--script: cannot read " + config.scriptPath);
  }
  // Set before the first Info call below, so the line naming the content folder already follows
  // --dev.
  engine::Log::SetVerbose(config.dev);
  const app::ContentChoice content = app::LocateContent(contentFlag, app::ExecutableDir(argv[0]), PT_INSTALL_DATADIR);
  // Reached when the search finds nothing. A wrong --content folder passes, because LocateContent
  // returns the flag unchecked.
  if (content.dir.empty())
    return Fail(std::string("no content folder next to the binary, in ") +
                (PT_INSTALL_DATADIR[0] ? PT_INSTALL_DATADIR : "the installed data folder") +
                " or in ./content; give --content DIR");
  config.contentDir = content.dir;
  engine::Log::Info("content: " + content.dir + " (" + content.reason + ")");
  engine::Application::SetVersion(PT_VERSION);
  engine::ui::Font::SetContentDir(config.contentDir);

  // Handed to App::Run as a callback; false reports that the scenes could not be registered.
  // autoplay is captured by value because AppConfig carries only drivesItself, not the number of
  // attempts.
  auto setup = [autoplay](const engine::AppConfig& cfg) {
    if (cfg.demo) {
      // The game registers these with its scenes; the demo has none, and scripts still use them.
      engine::ui::RegisterAutomation();
      // The demo returns early, so the bot, the heap trimming and the loading of scene 0 below
      // belong to the game alone.
      engine::BuildDemoScene();
      return true;
    }
    if (!game::RegisterScenes(cfg)) return false;
    if (autoplay > 0) game::AutoPlayer::Install(autoplay);
    // Headless runs keep no driver heap to give back, and the bot's reloads are its hot path.
    if (!cfg.headless) engine::HeapTrim::Install();
    if (engine::SceneManager::sceneCountInBuildSettings() > 0) engine::SceneManager::LoadScene(0);
    return true;
  };
  // The bot's many wins are held and written when it stops (the folder then holds the same files),
  // and synced to disk once; a player's every save is written and synced as it is made. The bot's
  // folder is a throwaway: killed midway, it loses at most its last quarter second of play.
  if (autoplay > 0) {
    engine::SetDeferredSync(true);
    engine::PlayerPrefs::SetWriteBehind(true);
  }
  // The result is kept rather than returned at once, so that the two settings made for the bot are
  // undone first.
  const int rc = engine::App::Run(config, setup);
  if (autoplay > 0) {
    // Undone in reverse order: write-behind ends while syncing is still deferred, so the held
    // saves are covered by the single sync at the end. Swapping the two lines would lose that.
    engine::PlayerPrefs::SetWriteBehind(false);
    engine::SetDeferredSync(false);
  }
  return rc;
}
