/*
 * Pins down how dates are parsed, printed and moved, and how the process-wide clock behaves when
 * it is driven by hand. Parsing is checked from tables of accepted and rejected texts, and
 * printing by reading the output back in. The arithmetic cases sit on month, year and leap-day
 * edges and at both ends of the supported range. The clock test switches between manual and system
 * time, and ends in manual mode so that the tests after it do not run on real time.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {

// Builds a date the test expects to be valid. An impossible one marks the test as failed and
// yields a default DateTime, so the caller never reads an empty optional.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  auto t = DateTime::FromParts(y, mo, d, h, mi, s);
  EXPECT_TRUE(t.has_value());
  return t.value_or(DateTime{});
}

// One accepted text with the fields it must parse to; fractions of a second are checked apart from
// the table.
struct Good {
  const char* text;
  int y, mo, d, h, mi, s;
};

TEST(DateTimeParse, AcceptsBothPatternsWithShortFields) {
  const Good cases[] = {
      {"12/17/2024 15:10:00", 2024, 12, 17, 15, 10, 0},
      {"1/2/2024 3:4:5", 2024, 1, 2, 3, 4, 5},
      {"01/02/2024 03:04:05", 2024, 1, 2, 3, 4, 5},
      {"  12/17/2024   10:00:00 \n", 2024, 12, 17, 10, 0, 0},
      {"2/29/2024 23:59:59", 2024, 2, 29, 23, 59, 59},
      {"2024-12-17 15:10:00", 2024, 12, 17, 15, 10, 0},
      {"2024-1-2 3:04:5", 2024, 1, 2, 3, 4, 5},
      {"2024-12-17T15:10:00", 2024, 12, 17, 15, 10, 0},
      {"1/1/0001 0:0:0", 1, 1, 1, 0, 0, 0},
      {"12/31/9999 23:59:59", 9999, 12, 31, 23, 59, 59},
      // As leniently as the platform's general pattern is read back: no seconds, no time, the
      // 12-hour clock, a fraction of a second.
      {"12/16/2024 10:00", 2024, 12, 16, 10, 0, 0},
      {"12/16/2024", 2024, 12, 16, 0, 0, 0},
      {"2024-12-16", 2024, 12, 16, 0, 0, 0},
      {"12/16/2024 10:00:00 AM", 2024, 12, 16, 10, 0, 0},
      {"12/16/2024 10:00:00 PM", 2024, 12, 16, 22, 0, 0},
      {"12/16/2024 12:30:00 AM", 2024, 12, 16, 0, 30, 0},
      {"12/16/2024 12:30 pm", 2024, 12, 16, 12, 30, 0},
      {"12/16/2024 3 PM", 2024, 12, 16, 15, 0, 0},
      {"12/16/2024 10:00:00.25", 2024, 12, 16, 10, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = DateTime::Parse(c.text);
    // Stops the test here on a failed parse, because the lines below dereference the optional.
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->year(), c.y);
    EXPECT_EQ(t->month(), c.mo);
    EXPECT_EQ(t->day(), c.d);
    EXPECT_EQ(t->hour(), c.h);
    EXPECT_EQ(t->minute(), c.mi);
    EXPECT_EQ(t->second(), c.s);
  }
  // 0.25 s is 250000 microseconds; the fraction is kept, not rounded into the seconds.
  EXPECT_EQ(DateTime::Parse("12/16/2024 10:00:00.25")->microsecond(), 250000);
}

TEST(DateTimeParse, RejectsEverythingElse) {
  const char* bad[] = {
      "",
      "   ",
      "not a date",
      "12/17/2024 15",          // an hour alone, on the 24-hour clock
      "12/17/2024 13:00:00 PM", // past 12 on the 12-hour clock
      "12/17/2024 0:30 AM",
      "12/17/2024 10:00 XM",
      "12/17/2024 10:00:00.",   // a point with no fraction
      "12/17/2024 10:00 AM x",
      "2024-12-17T",
      "13/01/2024 00:00:00",    // month 13
      "0/10/2024 00:00:00",
      "2/30/2024 00:00:00",     // impossible day
      "2/29/2023 00:00:00",     // not a leap year
      "2/29/1900 00:00:00",     // century, not a leap year
      "12/17/2024 24:00:00",
      "12/17/2024 10:60:00",
      "12/17/2024 10:00:60",
      "12/17/24 10:00:00",      // two-digit year
      "123/17/2024 10:00:00",   // three-digit month
      "12/17/2024 10:00:00x",
      "12-17-2024 10:00:00",
      "2024/12/17 10:00:00",
      "2024-13-01 10:00:00",
      "-1/17/2024 10:00:00",
      "12/17/0000 10:00:00",
      "12/17/2024\n10:00:00",
  };
  // The quotes make the empty, blank and newline cases visible in a failure message.
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << "'" << text << "'";
}

TEST(DateTimeText, RoundTripsThroughBothForms) {
  // The samples include the first and last supported days and a leap day in a century year (2000
  // divides by 400, so it has one).
  for (DateTime t : {At(2024, 12, 17, 15, 10, 0), At(1, 1, 1), At(2000, 2, 29, 23, 59, 59), At(9999, 12, 31, 1, 2, 3)}) {
    // Parse returns an optional, which compares unequal to any date when it is empty, so a failed
    // parse fails here too.
    EXPECT_EQ(DateTime::Parse(t.ToString()), t) << t.ToString();
    EXPECT_EQ(DateTime::Parse(t.ToIsoString()), t) << t.ToIsoString();
  }
  EXPECT_EQ(At(2024, 12, 17, 15, 10, 0).ToString(), "12/17/2024 15:10:00");
  // Output is padded to two digits even though the parser also takes "1/2/2024 3:4:5".
  EXPECT_EQ(At(2024, 1, 2, 3, 4, 5).ToString(), "01/02/2024 03:04:05");
  EXPECT_EQ(At(2024, 1, 2, 3, 4, 5).ToIsoString(), "2024-01-02 03:04:05");
}

TEST(DateTimeArithmetic, CarriesAcrossDaysMonthsAndLeapYears) {
  // One added minute carries through hour, day, month and year.
  EXPECT_EQ(At(2024, 12, 31, 23, 59, 0).AddSeconds(60).ToString(), "01/01/2025 00:00:00");
  EXPECT_EQ(At(2024, 2, 28, 12).AddDays(1).ToString(), "02/29/2024 12:00:00");
  EXPECT_EQ(At(2023, 2, 28, 12).AddDays(1).ToString(), "03/01/2023 12:00:00");
  // Going back one second from 1 March lands on the 29th, as 2024 is a leap year; 2023 above has
  // no such day.
  EXPECT_EQ(At(2024, 3, 1).AddSeconds(-1).ToString(), "02/29/2024 23:59:59");
  EXPECT_EQ(At(2024, 12, 17, 10).AddHours(1.5).ToString(), "12/17/2024 11:30:00");
  // Saturates at the ends instead of wrapping into nonsense.
  EXPECT_EQ(At(1, 1, 1).AddDays(-5), At(1, 1, 1));
  // Only the year is checked: three days more would fall in year 10000, which the range does not
  // hold.
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).AddDays(3).year(), 9999);
  // A NaN offset leaves the date as it was.
  EXPECT_EQ(At(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), At(2024, 1, 1));
  EXPECT_EQ(At(2024, 12, 17).dayOfWeek(), 2);  // a Tuesday
}

TEST(DateTimeArithmetic, DifferencesAreFractional) {
  const DateTime a = At(2024, 12, 17, 10, 0, 0);
  const TimeSpan d = a.AddSeconds(90) - a;
  EXPECT_DOUBLE_EQ(d.TotalSeconds(), 90.0);
  EXPECT_DOUBLE_EQ(d.TotalMinutes(), 1.5);
  // 90 / 3600 = 0.025, so the total is a fraction and not a count of whole hours.
  EXPECT_DOUBLE_EQ(d.TotalHours(), 0.025);
  EXPECT_DOUBLE_EQ((a - a.AddHours(24)).TotalHours(), -24.0);  // a clock set back gives a negative span
  // From one New Year to the next is 366 days because 2024 contains 29 February.
  EXPECT_DOUBLE_EQ((At(2025, 1, 1) - At(2024, 1, 1)).TotalDays(), 366.0);
  EXPECT_DOUBLE_EQ((a.AddSeconds(0.25) - a).TotalSeconds(), 0.25);
}

TEST(ManualClock, StartsFixedAndMovesOnlyWhenTold) {
  // The clock is static, so the test first puts it into its known starting state, whatever ran
  // before.
  Clock::Reset();
  EXPECT_TRUE(Clock::manual());
  EXPECT_EQ(Clock::Now().ToString(), "12/17/2024 10:00:00");
  // Two separate reads agree, as a manual clock does not run on between them.
  EXPECT_EQ(Clock::Now(), Clock::Now());
  Clock::Advance(180);
  EXPECT_EQ(Clock::Now().ToString(), "12/17/2024 10:03:00");
  Clock::Set(At(2025, 6, 1, 8));
  // A negative step moves the clock back: 08:00 less 3600 s is 07:00.
  Clock::Advance(-3600);
  EXPECT_EQ(Clock::Now().ToString(), "06/01/2025 07:00:00");
  Clock::UseSystemTime();
  EXPECT_FALSE(Clock::manual());
  Clock::Advance(1e9);  // no effect on the system clock, and no crash
  // Also brings the clock back from system time to manual, at its default start.
  Clock::Reset();
  EXPECT_EQ(Clock::Now(), Clock::DefaultStart());
}

}  // namespace
