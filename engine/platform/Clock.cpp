/*
 * Keeps a date and time as one count of microseconds since 01/01/0001 and turns it into calendar
 * fields, text and back. FromParts refuses bad fields and FromTicks clamps, so the count stays
 * within years 1 to 9999 and is never negative, which the getters rely on. Parse walks the text
 * with a Reader and leaves it to FromParts to judge whether the date and time exist. The clock
 * functions share one ClockState, without a lock, which starts out manual.
 */
#include "engine/platform/Clock.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr int64_t kUsPerSecond = 1'000'000;
constexpr int64_t kUsPerDay = 86'400 * kUsPerSecond;

namespace chr = std::chrono;

// Days since 1970-01-01 of a (valid) proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int y, int m, int d) {
  const chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(m)}, chr::day{static_cast<unsigned>(d)}};
  return chr::sys_days{ymd}.time_since_epoch().count();
}

constexpr int64_t kEpochDays = DaysFromCivil(1, 1, 1);
// The last microsecond of 12/31/9999: 3,652,059 days of microseconds less one, or
// 315,537,897,599,999,999, well inside int64_t.
constexpr int64_t kMaxTicks = (DaysFromCivil(10000, 1, 1) - kEpochDays) * kUsPerDay - 1;

// The division rounds down only because the count is never negative; 0 gives kEpochDays, which is
// 01/01/0001.
chr::sys_days DaysOf(int64_t us) { return chr::sys_days{chr::days{us / kUsPerDay + kEpochDays}}; }
chr::year_month_day CivilOf(int64_t us) { return chr::year_month_day{DaysOf(us)}; }
int64_t TimeOfDay(int64_t us) { return us % kUsPerDay; }

// A small cursor over the text: digits with a width range, and literal separators.
struct Reader {
  std::string_view s;
  size_t i = 0;
  // Reads up to maxDigits digits and stores the value even when it then returns false. With a
  // width of 1 to 2, "123" reads 12, sees the 3 and fails. The callers allow four digits at most,
  // so v cannot overflow.
  bool Number(int minDigits, int maxDigits, int& out) {
    int n = 0, v = 0;
    while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    out = v;
    // A longer run of digits than allowed is an error, not a split field.
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') return false;
    return n >= minDigits;
  }
  bool Char(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool Blanks() {
    size_t start = i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i > start;
  }
  bool AtEnd() const { return i == s.size(); }
};

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

struct ClockState {
  bool manual = true;
  DateTime now = Clock::DefaultStart();
};

ClockState& C() {
  static ClockState c;
  return c;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int microsecond) {
  // Checked before the casts: chrono's month and day hold only small unsigned values, so an int
  // out of range might not survive the cast as itself.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;  // February 30, April 31...
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (microsecond < 0 || microsecond >= kUsPerSecond) return std::nullopt;
  DateTime t;
  // Whole days since 01/01/0001 plus the time of day: 10:00:00 adds 36,000 seconds, or
  // 36,000,000,000 microseconds. The seconds fit an int, and the int64_t factor widens them before
  // the product grows.
  t.us_ = (chr::sys_days{date}.time_since_epoch().count() - kEpochDays) * kUsPerDay +
          ((hour * 60 + minute) * 60 + second) * kUsPerSecond + microsecond;
  return t;
}

DateTime DateTime::FromTicks(int64_t microseconds) {
  DateTime t;
  t.us_ = microseconds < 0 ? 0 : microseconds > kMaxTicks ? kMaxTicks : microseconds;
  return t;
}

int DateTime::year() const { return static_cast<int>(CivilOf(us_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(us_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(us_).day())); }
int DateTime::hour() const { return static_cast<int>(TimeOfDay(us_) / (3600 * kUsPerSecond)); }
int DateTime::minute() const { return static_cast<int>(TimeOfDay(us_) / (60 * kUsPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(TimeOfDay(us_) / kUsPerSecond % 60); }
int DateTime::microsecond() const { return static_cast<int>(us_ % kUsPerSecond); }
int DateTime::dayOfWeek() const { return static_cast<int>(chr::weekday{DaysOf(us_)}.c_encoding()); }

DateTime DateTime::AddSeconds(double seconds) const {
  if (!std::isfinite(seconds)) return *this;
  const double delta = std::round(seconds * 1e6);
  // The double serves only to test the range: counts around 2024 are about 6.4e16, above 2^53,
  // where a double no longer holds each microsecond. The result is summed in integers, and the two
  // tests also keep delta small enough to cast.
  const double target = static_cast<double>(us_) + delta;
  if (target <= 0.0) return FromTicks(0);
  if (target >= static_cast<double>(kMaxTicks)) return FromTicks(kMaxTicks);
  return FromTicks(us_ + static_cast<int64_t>(delta));
}

std::string DateTime::ToString() const {
  char buf[96];  // sized for any int, to keep the format checker quiet
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month(), day(), year(), hour(), minute(), second());
  return buf;
}

std::string DateTime::ToIsoString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Reader r{Trim(text)};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
  bool iso = false;
  {
    // Four digits then '-' is the ISO order; anything else must be month/day/year.
    Reader probe = r;
    int v;
    iso = probe.Number(4, 4, v) && probe.Char('-');
  }
  if (iso) {
    if (!(r.Number(4, 4, y) && r.Char('-') && r.Number(1, 2, mo) && r.Char('-') && r.Number(1, 2, d)))
      return std::nullopt;
  } else {
    if (!(r.Number(1, 2, mo) && r.Char('/') && r.Number(1, 2, d) && r.Char('/') && r.Number(4, 4, y)))
      return std::nullopt;
  }
  // A date alone is midnight; a time may leave out its seconds and may be on the 12-hour clock.
  if (r.AtEnd()) return FromParts(y, mo, d);
  // The T separator counts in the ISO order alone; otherwise at least one blank must stand between
  // date and time.
  if (!(iso && r.Char('T')) && !r.Blanks()) return std::nullopt;
  if (!r.Number(1, 2, h)) return std::nullopt;
  bool minutes = r.Char(':');
  if (minutes) {
    if (!r.Number(1, 2, mi)) return std::nullopt;
    if (r.Char(':')) {
      if (!r.Number(1, 2, s)) return std::nullopt;
      if (r.Char('.')) {
        int digits = 0;
        // Six digits are kept and a seventh is read but dropped: .5 gives 5 and is then scaled to
        // 500000, .1234567 gives 123456. Eight or more fail.
        for (; r.i < r.s.size() && r.s[r.i] >= '0' && r.s[r.i] <= '9'; ++r.i, ++digits)
          if (digits < 6) us = us * 10 + (r.s[r.i] - '0');
        if (digits == 0 || digits > 7) return std::nullopt;
        for (int k = digits; k < 6; ++k) us *= 10;
      }
    }
  }
  // A copy looks ahead, so that without AM or PM the blanks skipped here do not move r and the end
  // check below still sees the leftover text.
  Reader designator = r;
  designator.Blanks();
  auto upper = [&](size_t k) {
    return k < designator.s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(designator.s[k]))) : '\0';
  };
  char ap = upper(designator.i);
  if ((ap == 'A' || ap == 'P') && upper(designator.i + 1) == 'M' && designator.i + 2 == designator.s.size()) {
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM is hour 0 and 12 PM stays 12, while 3 PM becomes 15. The range check comes first, so 0
    // PM is refused instead of turning into 12.
    if (ap == 'A' && h == 12) h = 0;
    if (ap == 'P' && h != 12) h += 12;
    return FromParts(y, mo, d, h, mi, s, us);
  }
  // An hour alone only reads as a time with its designator ("10 AM").
  if (!minutes || !r.AtEnd()) return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, us);
}

DateTime Clock::DefaultStart() { return *DateTime::FromParts(2024, 12, 17, 10, 0, 0); }

DateTime Clock::Now() {
  auto& c = C();
  if (c.manual) return c.now;
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The fraction comes from the same reading as the calendar fields, so the two belong to one
  // moment.
  const int us = static_cast<int>(duration_cast<microseconds>(now.time_since_epoch()).count() % kUsPerSecond);
  auto dt = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                // a leap second reads as :59
                                local.tm_sec > 59 ? 59 : local.tm_sec, us < 0 ? 0 : us);
  // A system date outside years 1 to 9999 gives no DateTime, so the default start stands in.
  return dt ? *dt : DefaultStart();
}

void Clock::Set(const DateTime& now) {
  C().manual = true;
  C().now = now;
}

void Clock::Advance(double seconds) {
  if (C().manual) C().now = C().now.AddSeconds(seconds);
}

void Clock::UseSystemTime() { C().manual = false; }
bool Clock::manual() { return C().manual; }
void Clock::Reset() { C() = ClockState{}; }

}  // namespace engine
