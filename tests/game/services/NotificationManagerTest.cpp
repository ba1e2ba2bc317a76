/*
 * Drives the reminder manager with a set clock and a real scheduler, then reads back what is
 * pending. Leave sets the departure time and calls the manager, which books four reminders at
 * 19:00, one, two, four and seven days after the departure date, each announcing the amount earned
 * by its own time. The scheduler is both the installed notification service and the object
 * inspected, and it keeps its set in notifications.json in a folder made for each test.
 */
#include "game/services/NotificationManager.h"

#include "game/services/LocalNotificationScheduler.h"
#include "tests/game/services/ServicesFixture.h"

namespace gametest {
namespace {

class Reminders : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_ = FreshDir("notify");
    scheduler_.Open(dir_);
    // Must come before the manager is created: the manager registers its channel at start, which
    // the single frame below lets happen.
    ILocalNotifications::SetCurrent(&scheduler_);
    manager_ = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    Frames(1);
  }
  void TearDown() override {
    // The scheduler is a fixture member and is destroyed with the fixture, so the global pointer
    // to it is cleared first.
    ILocalNotifications::SetCurrent(nullptr);
    GameFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void Leave(const char* at, float rate) {
    engine::Clock::Set(*engine::DateTime::Parse(at));
    manager_->SendNotifyOfflineEarning(rate);
  }
  std::vector<std::string> Times() const {
    std::vector<std::string> t;
    for (const auto& n : scheduler_.pending()) t.push_back(n.fireTime.ToString());
    return t;
  }
  std::string dir_;
  LocalNotificationScheduler scheduler_;
  NotificationManager* manager_ = nullptr;
};

TEST_F(Reminders, TheChannelIsRegisteredAtStart) {
  ASSERT_EQ(scheduler_.channels().size(), 1u);
  const auto& c = scheduler_.channels()[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 4);
}

TEST_F(Reminders, LeavingInTheMorningAnnouncesTheEarningsByTomorrowEvening) {
  Leave("12/17/2024 10:00:00", 2.0f);
  EXPECT_EQ(Times(), (std::vector<std::string>{"12/18/2024 19:00:00", "12/19/2024 19:00:00", "12/21/2024 19:00:00",
                                               "12/24/2024 19:00:00"}));
  const auto& first = scheduler_.pending()[0];
  // 10:00 to 19:00 the next day is 33 hours; 33 * 60 minutes at a rate of 2 per minute gives 3960.
  EXPECT_EQ(first.title, "You have earned $3960 while you\u2019re away. Come and screw new objects!");
  EXPECT_EQ(first.text, "");
  EXPECT_EQ(first.smallIcon, "icon_0");
  EXPECT_EQ(first.largeIcon, "icon_1");
  EXPECT_EQ(first.channel, "channel_id");
  // Each follow-up announces what is earned by its own time: 33, 57, 105 and 177 hours.
  EXPECT_EQ(scheduler_.pending()[1].title.substr(0, 23), "You have earned $6840 w");
  EXPECT_EQ(scheduler_.pending()[2].title.substr(0, 24), "You have earned $12600 w");
  EXPECT_EQ(scheduler_.pending()[3].title.substr(0, 24), "You have earned $21240 w");
}

TEST_F(Reminders, TheFirstReminderIsAlwaysTheNextDaysEvening) {
  struct Case {
    const char* leave;
    const char* first;
    double hours;
  };
  // The calendar date decides, not the hours left: 23:30 gives 19.5 hours, while 00:10 passes over
  // that same day's 19:00 and gives 42 hours 50 minutes. The last case leaves at exactly 19:00 and
  // crosses into a new year.
  for (Case k : {Case{"12/17/2024 23:30:00", "12/18/2024 19:00:00", 19.5},
                 Case{"12/17/2024 00:10:00", "12/18/2024 19:00:00", 42.0 + 50.0 / 60.0},
                 Case{"12/31/2024 19:00:00", "01/01/2025 19:00:00", 24.0}}) {
    SCOPED_TRACE(k.leave);
    Leave(k.leave, 1.0f);
    ASSERT_EQ(scheduler_.pending().size(), 4u);
    EXPECT_EQ(Times()[0], k.first);
    EXPECT_DOUBLE_EQ((scheduler_.pending()[0].fireTime - engine::Clock::Now()).TotalHours(), k.hours);
  }
}

TEST_F(Reminders, ASecondDepartureReplacesTheFirstAndARateOfZeroStillSchedules) {
  Leave("12/17/2024 10:00:00", 2.0f);
  Leave("12/17/2024 12:00:00", 0.f);
  // Four and not eight: the second call drops what the first had booked.
  ASSERT_EQ(scheduler_.pending().size(), 4u);
  for (const auto& n : scheduler_.pending()) EXPECT_EQ(n.title.substr(0, 19), "You have earned $0 ");
  // They outlive the process: the file holds the same set.
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> pending;
  std::string error;
  ASSERT_TRUE(LocalNotificationScheduler::ReadFile(dir_ + "/notifications.json", channels, pending, error)) << error;
  EXPECT_EQ(LocalNotificationScheduler::ToJson(pending), LocalNotificationScheduler::ToJson(scheduler_.pending()));
  EXPECT_EQ(channels.size(), 1u);
}

TEST_F(Reminders, AHugeRateIsHeldAtTheLargestAmount) {
  Leave("12/17/2024 10:00:00", 3.0e9f);
  // 3.0e9 per minute over 33 hours is about 5.9e12, far beyond a 32-bit int, so the amount stops
  // at 2147483647 instead of wrapping.
  EXPECT_EQ(scheduler_.pending()[0].title.substr(0, 27), "You have earned $2147483647");
}

TEST_F(Reminders, ADamagedFileStartsEmpty) {
  {
    std::ofstream out(dir_ + "/notifications.json", std::ios::trunc);
    out << "{ torn";
  }
  LocalNotificationScheduler again;
  again.Open(dir_);
  EXPECT_TRUE(again.pending().empty());
  again.SendNotification({"t", "", *engine::DateTime::Parse("12/18/2024 19:00:00"), "icon_0", "icon_1", "channel_id"});
  LocalNotificationScheduler third;
  // Opened while `again` still exists, so the reminder has to be in the file once SendNotification
  // returns, not only after the scheduler is destroyed.
  third.Open(dir_);
  EXPECT_EQ(third.pending().size(), 1u);
}

}  // namespace
}  // namespace gametest
