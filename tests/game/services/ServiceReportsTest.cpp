/*
 * Checks the two text reports made from files the services leave behind. The first test logs
 * events through LocalAnalytics, lets AnalyticsReport read them back, and compares both the
 * counted funnels and the printed table. The second does the same for the reminder list, from an
 * absent file through a filled one to a broken one. Each writer lives in its own block, so it is
 * gone before the file is read or altered.
 */
#include "game/services/ServiceReports.h"

#include "game/services/AnalyticsReport.h"
#include "game/services/JsonLinesSink.h"
#include "game/services/LocalNotificationScheduler.h"
#include "tests/game/services/ServicesFixture.h"

namespace gametest {
namespace {

TEST(AnalyticsReportTest, CountsTheLevelAndVideoFunnels) {
  std::string dir = FreshDir("report");
  {
    LocalAnalytics a;
    a.Open(dir);
    a.SetRotation(1024);  // the first lines move aside: the report reads both files
    auto level = [&](const char* event, const char* lv) { a.LogEvent(event, {{"level_name", lv}, {"lvl_type", "STANDARD"}}); };
    level("level_start", "lv1");
    level("game_over", "lv1");
    level("level_start", "lv1");
    level("level_end", "lv1");
    level("level_start", "lv2");
    level("level_start", "lv10");
    a.LogEvent("button_click", {{"button_name", "Button_ClamX3"}});
    a.LogEvent("button_click", {{"button_name", "Button_ClamX3"}});
    a.LogEvent("ad_rewardothers_showed", {{"typeReward", "Level Complete Coin Multiplier"}});
    a.LogEvent("ad_rewardothers_completed", {{"typeReward", "Level Complete Coin Multiplier"}});
    a.LogEvent("ad_rewardupgrade_showed", {{"typeReward", "Money Bonus"}});
    a.SetCurrentScreen("HomeScreen", " ");
  }
  {
    // Appended behind the sink's back as a complete line that is not JSON; the report must skip
    // and count it rather than fail.
    std::ofstream torn(LocalAnalytics::FilePath(dir, "app"), std::ios::app);
    torn << "not json\n";
  }
  ASSERT_TRUE(std::filesystem::exists(JsonLinesSink::OlderPath(LocalAnalytics::FilePath(dir, "app"))));
  AnalyticsReport r;
  std::string error;
  ASSERT_TRUE(AnalyticsReport::Read(dir, r, error)) << error;
  EXPECT_EQ(r.levels[1].starts, 2);
  EXPECT_EQ(r.levels[1].completions, 1);
  EXPECT_EQ(r.levels[1].fails, 1);
  EXPECT_EQ(r.levels[10].starts, 1);
  EXPECT_EQ(r.linesSkipped, 1);
  ASSERT_EQ(r.rewards[0].first, "Level Complete Coin Multiplier");
  // The two Button_ClamX3 clicks are what counts as offers here: the report ties that button name
  // to this reward label.
  EXPECT_EQ(r.rewards[0].second.offered, 2);
  EXPECT_EQ(r.rewards[0].second.shown, 1);
  EXPECT_EQ(r.rewards[0].second.completed, 1);
  std::string text = r.Text();
  // One completion and one fail over two starts give 50.0% each.
  EXPECT_NE(text.find("lv1             2          1        1        50.0%      50.0%"), std::string::npos) << text;
  // No click was logged for Money Bonus, so its offers and the rate based on them print as a dash,
  // while 0 completed of 1 shown is a real 0.0%.
  EXPECT_NE(text.find("Money Bonus                             -      1          0            -             0.0%"),
            std::string::npos)
      << text;
  // Levels in number order, lv10 after lv2.
  EXPECT_LT(text.find("lv2 "), text.find("lv10 "));
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(AnalyticsReportText(dir, text, error));
  EXPECT_NE(error.find("app.jsonl: cannot be read"), std::string::npos);
}

TEST(ListNotificationsTest, PrintsTimeTitleAndTextInFiringOrder) {
  std::string dir = FreshDir("list"), out, error;
  ASSERT_TRUE(ListNotifications(dir, out, error));
  // A folder without a notifications file is an ordinary empty list, so the call still succeeds.
  EXPECT_EQ(out, "no pending reminders\n");
  {
    LocalNotificationScheduler s;
    s.Open(dir);
    // Sent in reverse order of time, so the output below shows sorting. The empty text of this one
    // still leaves its tab before the line end.
    s.SendNotification({"Later", "", *engine::DateTime::Parse("12/19/2024 19:00:00"), "icon_0", "icon_1", "channel_id"});
    s.SendNotification({"Sooner", "body", *engine::DateTime::Parse("12/18/2024 19:00:00"), "icon_0", "icon_1", "channel_id"});
  }
  ASSERT_TRUE(ListNotifications(dir, out, error));
  EXPECT_EQ(out, "12/18/2024 19:00:00\tSooner\tbody\n12/19/2024 19:00:00\tLater\t\n");
  // The temporary stream truncates the file and closes at the end of this statement, so the broken
  // text is on disk before the next call reads it.
  std::ofstream(dir + "/notifications.json") << "[1, 2";
  EXPECT_FALSE(ListNotifications(dir, out, error));
  EXPECT_NE(error.find("is not a notifications file"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gametest
