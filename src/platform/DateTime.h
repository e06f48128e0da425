#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A length of time, such as the difference of two DateTimes.
using TimeSpan = std::chrono::milliseconds;

constexpr double TotalSeconds(TimeSpan span) { return static_cast<double>(span.count()) / 1e3; }
constexpr double TotalMinutes(TimeSpan span) { return TotalSeconds(span) / 60; }
constexpr double TotalHours(TimeSpan span) { return TotalSeconds(span) / 3600; }
/// The whole days of a span, cut towards zero.
constexpr int WholeDays(TimeSpan span) { return static_cast<int>(span.count() / 86'400'000); }

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and time of day, to the millisecond. It carries no zone: like a wall clock, it is local or UTC by
/// where it came from, and every day has 24 hours.
class DateTime {
 public:
  /// 0001-01-01 00:00, which stands for "never".
  DateTime() = default;
  /// Fields past their range carry over (month 13 is January of the next year).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static DateTime Now();
  static DateTime UtcNow();
  /// Local midnight at the start of today.
  static DateTime Today() { return Now().Date(); }

  /// What a UTC clock shows at an instant. With UnixMs(), plain arithmetic from 1970-01-01 that ignores zones.
  static DateTime FromUnixMs(int64_t unixMs);
  /// What the local clock shows at an instant.
  static DateTime LocalFromUnixMs(int64_t unixMs) { return FromUnixMs(unixMs).ToLocal(); }

  /// Reads "2027-01-04", "2027/1/4" or "1/4/2027", optionally followed by " 10:00", "T10:00:05.250" or " 3:04:05 PM".
  /// A closing "Z" or "+02:00" converts the result to UTC.
  static std::optional<DateTime> Parse(std::string_view text);
  /// Reads a text that has exactly the form of a numeric Format() pattern, such as "yyyyMMdd".
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
  /// Reads an HTTP date, "Mon, 04 Jan 2027 10:00:00 GMT", as UTC.
  static std::optional<DateTime> ParseRfc1123(std::string_view text);

  static int DaysInMonth(int year, int month);
  /// "January" for 1.
  static std::string_view MonthName(int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  platform::DayOfWeek DayOfWeek() const;
  /// 1 for the first of January.
  int DayOfYear() const;
  /// The day as a number such as 20270104.
  int Ymd() const;
  /// Midnight at the start of this day.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return *this - Date(); }

  /// Milliseconds since 1970-01-01 on this value's own clock; for the instant of a local time, ToUtc() first.
  int64_t UnixMs() const { return ms_; }
  int64_t UnixSeconds() const;
  int64_t Ticks() const;

  /// Takes this value as UTC and gives the local time, and the reverse.
  DateTime ToLocal() const;
  DateTime ToUtc() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
  /// Keeps the day of the month, or takes the last day of a shorter month.
  DateTime AddMonths(int months) const;

  /// US-English text by a pattern of yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, fff, tt (AM or PM),
  /// zzz (the local zone's offset, "+02:00") and 'quoted text'.
  std::string Format(std::string_view pattern) const;
  /// "1/4/2027 3:04:05 PM".
  std::string ToString() const { return Format("M/d/yyyy h:mm:ss tt"); }
  /// Of a UTC value: "Mon, 04 Jan 2027 10:00:00 GMT".
  std::string ToRfc1123() const { return Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'"); }
  /// Of a local value: "2027-01-04T10:00:00.000+02:00".
  std::string ToRfc3339() const { return Format("yyyy-MM-dd'T'HH:mm:ss.fffzzz"); }

  auto operator<=>(const DateTime&) const = default;
  /// Past the ends of the calendar, 0001 to 9999, a time stays at the end.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ms_ - other.ms_); }

 private:
  static constexpr int64_t kYearOneMs = -62'135'596'800'000;
  /// 10000-01-01 00:00.
  static constexpr int64_t kYearTenThousandMs = 253'402'300'800'000;

  int64_t ms_ = kYearOneMs;
};

/// The device's time zone.
class TimeZone {
 public:
  /// Local time minus UTC, now or at an instant.
  static std::chrono::seconds UtcOffset();
  static std::chrono::seconds UtcOffsetAt(int64_t unixMs);
  /// The offset outside daylight-saving time.
  static std::chrono::seconds BaseUtcOffset();
  /// Such as "Europe/Berlin".
  static std::string Id();
  /// Moves this process to another zone.
  static void Set(const std::string& id);
};

}  // namespace platform
