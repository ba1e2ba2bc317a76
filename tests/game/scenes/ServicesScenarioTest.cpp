// The local services seen from outside: the real binary plays tests/scenarios/services_videos.txt
// and leaves exactly these events, in this order, in the analytics files of its data folder.
#include <nlohmann/json.hpp>

#include "tests/support/BinaryFixture.h"

namespace {

// Each test runs the game binary in the fixture's folder `dir_` with `--data data`, then judges it
// by its exit code, its output and the files it leaves under that folder.
class ServicesScenario : public enginetest::BinaryFixture {
 protected:
  /// "name" of every event line of one service (state lines left out).
  std::vector<std::string> Events(const std::string& service) {
    // Names come back in file order with repeats kept, so a comparison with a literal list checks
    // order and count at once.
    std::vector<std::string> out;
    std::istringstream in(Read(dir_ / "data" / "analytics" / (service + ".jsonl")));
    std::string line;
    while (std::getline(in, line)) {
      // `parse` throws on a line that is not valid JSON, so a half-written line fails the test
      // instead of being passed over.
      auto j = nlohmann::json::parse(line);
      std::string kind = j["kind"];
      if (kind == "screen" || kind == "user_id" || kind == "user_property" || kind == "init") continue;
      out.push_back(j["name"]);
    }
    return out;
  }
};

TEST_F(ServicesScenario, TwoLevelsWithAWatchedAndAFailedVideoLeaveTheseEvents) {
  // Both `Exec` calls of this test name the same data folder, so the report further down is made
  // from the files this run leaves.
  auto r = Exec("--headless --data data " + ContentFlag() + " --script '" PT_SOURCE_DIR
                "/tests/scenarios/services_videos.txt'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Events("app"),
            (std::vector<std::string>{"level_start", "button_click", "level_end", "earn_virtual_currency", "post_score",
                                      "button_click", "tutorial_begin", "tutorial_completed", "upgrade_button_click",
                                      "level_start", "button_click", "game_over", "button_click",
                                      "ad_rewardothers_showed", "ad_impression_shown", "ad_rewardothers_completed",
                                      "level_start", "button_click", "game_over", "button_click"}));
  // The same run as the second service tells it. Three levels start, lv1 completes, lv2 and lv3
  // fail. Skip Level is pressed after both failures, but only the first press is followed by a
  // showed and a completed video; the failed one leaves neither line.
  EXPECT_EQ(Events("game"),
            (std::vector<std::string>{"Start:lv1:STANDARD", "Button_StartGame:HomeScreen", "Complete:lv1:STANDARD",
                                      "Button_ClosePanelWin:PanelGameWin", "Tutorial:Step01:Start",
                                      "Tutorial:Step01:Complete", "Screw Quality:HomeScreen", "Start:lv2:STANDARD",
                                      "Button_StartGame:HomeScreen", "Fail:lv2:STANDARD:Game_Over",
                                      "Button_SkipLevel:PanelGameOver", "Ad:ad_rewardothers_showed:Skip Level",
                                      "Ad:ad_rewardothers_completed:Skip Level", "Start:lv3:STANDARD",
                                      "Button_StartGame:HomeScreen", "Fail:lv3:STANDARD:Game_Over",
                                      "Button_SkipLevel:PanelGameOver"}));
  // By the shipped tokens: level start, first level, level completed, tutorial, level start, game over,
  // video shown, the impression's revenue, video completed, level start, game over.
  EXPECT_EQ(Events("attribution"),
            (std::vector<std::string>{"k3m9qa", "p7x2ld", "c4v8nw", "s0f5ha", "k3m9qa", "w9e3ko", "m6b1xq", "local_ad_network",
                                      "d8n4tc", "k3m9qa", "w9e3ko"}));
  // The designer's report reads the same files.
  auto report = Exec("--analytics-report --data data");
  ASSERT_EQ(report.code, 0) << report.err;
  // The row agrees with the events above: lv2 has one Start, no Complete and one Fail, hence 1, 0,
  // 1, then 0.0% and 100.0%. The match includes the column spacing, so a change in the table's
  // layout fails here too.
  EXPECT_NE(report.out.find("lv2             1          0        1         0.0%     100.0%"), std::string::npos)
      << report.out;
  // Two presses of Skip Level, one video showed, one completed: 1 of 2 is 50.0% and 1 of 1 is
  // 100.0%.
  EXPECT_NE(report.out.find("Skip Level                              2      1          1        50.0%           100.0%"),
            std::string::npos)
      << report.out;
  // Numbered from 1 without a gap, in every file.
  for (const char* service : {"app", "game", "attribution"}) {
    // Reads the raw lines rather than `Events`, because the state lines left out there take
    // numbers too and would look like gaps.
    std::istringstream in(Read(dir_ / "data" / "analytics" / (std::string(service) + ".jsonl")));
    std::string line;
    int64_t seq = 0;
    while (std::getline(in, line)) EXPECT_EQ(nlohmann::json::parse(line)["seq"].get<int64_t>(), ++seq) << service;
  }
}

TEST_F(ServicesScenario, TheServiceCommandsRefuseUnknownWordsAndConsentAppliesAtStart) {
  struct Case {
    const char* line;
    const char* error;
  };
  // One bad word for each command. The expected text includes `script:1`, so the message must also
  // point at the right line of the script.
  for (Case k : {Case{"ads sometimes", "script:1: ads: expected complete, close, fail or nofill"},
                 Case{"ads-length 0", "script:1: ads-length: expected a length from 0 to 600 seconds, got '0'"},
                 Case{"consent maybe", "script:1: consent: expected applies, not or unknown"}}) {
    SCOPED_TRACE(k.line);
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the binary reads it. Each case overwrites the last.
    std::ofstream(dir_ / "s.txt") << k.line << "\n";
    auto r = Exec("--headless --data data " + ContentFlag() + " --script s.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(k.error), std::string::npos) << r.err;
  }
  // With consent set to apply before the start, PanelAllGame has to be up beside PanelStart. The
  // tap must store the preference as 1, and the game must reach PanelStart again after the
  // restart.
  std::ofstream(dir_ / "s.txt") << "consent applies\nuntil PanelStart 5\nwait 1\nexpect panels_on [\"PanelStart\", \"PanelAllGame\"]\n"
                                << "tap UIAllGame.ClickAcceptGDPR\nexpect prefs.Accept_Gdpr_Consent 1\nrestart\nuntil PanelStart 5\n"
                                << "wait 1\n";
  auto r = Exec("--headless --data data " + ContentFlag() + " --script s.txt");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
