#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prelude.h"
#include "platform/DateTime.h"

/// Local calendar days on the device's clock. Plain numbers are Unix seconds.
namespace Dates {

/// "yyyyMMdd".
std::string ShortDateString(DateTime time = DateTime::Now());
/// Throws std::invalid_argument unless the text is exactly "yyyyMMdd".
DateTime Str2DateTime(std::string_view text);
/// "2024-01-31T13:05:09.123+08:00".
inline std::string ToRfc3339String(DateTime time) { return time.ToRfc3339(); }
/// "MARCH".
std::string GetCurrentMonth();
/// "March".
std::string GetCurrentMonth1();
/// "05".
std::string GetCurrentDay();

double CurrentTimestamp();
DateTime GetDateTimeFromTimeStamp(double seconds);
inline DateTime StarOfDay(DateTime time) { return time.Date(); }

/// Calendar days from the first time's day to the second's; the times of day do not count.
int DaysBetween(int64_t start, int64_t end);
int DaysBetween(DateTime start, DateTime end);
/// Calendar days from that time's day to today.
int DaysSince(int64_t time);
inline bool IsToday(int64_t time) { return DaysSince(time) == 0; }

/// Whole hours, rounded down.
int HoursBetween(int64_t start, int64_t end);
/// The distance of two Unix times in milliseconds, in hours.
float MilliSecondsHoursBetween(int64_t startMs, int64_t endMs);
/// The start and each month after it, up to the end.
std::vector<DateTime> MonthDateBetween(DateTime start, DateTime end);

}  // namespace Dates
