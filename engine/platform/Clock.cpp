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

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t y;
  int m, d;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr int64_t kEpochDays = DaysFromCivil(1, 1, 1);
constexpr int64_t kMaxTicks = (DaysFromCivil(10000, 1, 1) - kEpochDays) * kUsPerDay - 1;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Civil CivilOf(int64_t us) { return CivilFromDays(us / kUsPerDay + kEpochDays); }
int64_t TimeOfDay(int64_t us) { return us % kUsPerDay; }

// A small cursor over the text: digits with a width range, and literal separators.
struct Reader {
  std::string_view s;
  size_t i = 0;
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
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (microsecond < 0 || microsecond >= kUsPerSecond) return std::nullopt;
  DateTime t;
  t.us_ = (DaysFromCivil(year, month, day) - kEpochDays) * kUsPerDay +
          ((hour * 60 + minute) * 60 + second) * kUsPerSecond + microsecond;
  return t;
}

DateTime DateTime::FromTicks(int64_t microseconds) {
  DateTime t;
  t.us_ = microseconds < 0 ? 0 : microseconds > kMaxTicks ? kMaxTicks : microseconds;
  return t;
}

int DateTime::year() const { return static_cast<int>(CivilOf(us_).y); }
int DateTime::month() const { return CivilOf(us_).m; }
int DateTime::day() const { return CivilOf(us_).d; }
int DateTime::hour() const { return static_cast<int>(TimeOfDay(us_) / (3600 * kUsPerSecond)); }
int DateTime::minute() const { return static_cast<int>(TimeOfDay(us_) / (60 * kUsPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(TimeOfDay(us_) / kUsPerSecond % 60); }
int DateTime::microsecond() const { return static_cast<int>(us_ % kUsPerSecond); }
int DateTime::dayOfWeek() const {
  // 01/01/0001 was a Monday.
  return static_cast<int>((us_ / kUsPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (!std::isfinite(seconds)) return *this;
  const double delta = std::round(seconds * 1e6);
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
  if (!(iso && r.Char('T')) && !r.Blanks()) return std::nullopt;
  if (!r.Number(1, 2, h)) return std::nullopt;
  bool minutes = r.Char(':');
  if (minutes) {
    if (!r.Number(1, 2, mi)) return std::nullopt;
    if (r.Char(':')) {
      if (!r.Number(1, 2, s)) return std::nullopt;
      if (r.Char('.')) {
        int digits = 0;
        for (; r.i < r.s.size() && r.s[r.i] >= '0' && r.s[r.i] <= '9'; ++r.i, ++digits)
          if (digits < 6) us = us * 10 + (r.s[r.i] - '0');
        if (digits == 0 || digits > 7) return std::nullopt;
        for (int k = digits; k < 6; ++k) us *= 10;
      }
    }
  }
  Reader designator = r;
  designator.Blanks();
  auto upper = [&](size_t k) {
    return k < designator.s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(designator.s[k]))) : '\0';
  };
  char ap = upper(designator.i);
  if ((ap == 'A' || ap == 'P') && upper(designator.i + 1) == 'M' && designator.i + 2 == designator.s.size()) {
    if (h < 1 || h > 12) return std::nullopt;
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
  const int us = static_cast<int>(duration_cast<microseconds>(now.time_since_epoch()).count() % kUsPerSecond);
  auto dt = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                // a leap second reads as :59
                                local.tm_sec > 59 ? 59 : local.tm_sec, us < 0 ? 0 : us);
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
