#pragma once
// DateTime: a local date and time (no time zone) to the microsecond, its text forms and a lenient
// parser. Clock: the device's local clock, or a manual one that only the script sets and moves.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Difference of two DateTimes.
struct TimeSpan {
  int64_t microseconds = 0;
  double TotalSeconds() const { return static_cast<double>(microseconds) / 1e6; }
  double TotalMinutes() const { return static_cast<double>(microseconds) / 60e6; }
  double TotalHours() const { return static_cast<double>(microseconds) / 3600e6; }
  double TotalDays() const { return static_cast<double>(microseconds) / 86400e6; }
  auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  /// 01/01/0001 00:00:00.
  DateTime() = default;
  /// Nullopt for an impossible date or time (month 13, February 30, hour 24...); years 1..9999.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int microsecond = 0);

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int microsecond() const;
  /// 0 = Sunday.
  int dayOfWeek() const;

  /// Saturates at the ends of the range rather than wrapping.
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan{us_ - other.us_}; }
  auto operator<=>(const DateTime&) const = default;

  /// "MM/dd/yyyy HH:mm:ss", e.g. 12/17/2024 15:10:00 (fractions of a second dropped).
  std::string ToString() const;
  /// "yyyy-MM-dd HH:mm:ss".
  std::string ToIsoString() const;

  /// Reads "M/d/yyyy" or "yyyy-M-d" (one- or two-digit fields), alone (midnight) or followed by a
  /// time "H:m", "H:m:s" or "H:m:s.fraction", on the 24-hour clock or the 12-hour one with "AM" or
  /// "PM" ("10 PM" too); surrounding blanks allowed. Nullopt for anything else, impossible dates
  /// and times included. Never throws.
  static std::optional<DateTime> Parse(std::string_view text);

  /// Microseconds since 01/01/0001 00:00:00.
  int64_t ticks() const { return us_; }
  static DateTime FromTicks(int64_t microseconds);

 private:
  int64_t us_ = 0;
};

class Clock {
 public:
  /// The manual clock's start: 12/17/2024 10:00:00.
  static DateTime DefaultStart();
  /// The local time now: the system's, or the manual clock's.
  static DateTime Now();
  /// Sets the manual clock (and switches to it).
  static void Set(const DateTime& now);
  /// Moves the manual clock on (a negative value moves it back); ignored on the system clock.
  static void Advance(double seconds);
  /// Reads the system's local time from now on (a window without a script).
  static void UseSystemTime();
  static bool manual();
  /// Manual again, at DefaultStart().
  static void Reset();
};

}  // namespace engine
