/*
 * Turns Unix times into local dates and measures the distance between them. The day counts all end
 * in the `DateTime` overload of `DaysBetween`, which drops the times of day before subtracting.
 */
#include "core/Dates.h"

#include <stdexcept>

#include "core/Tools.h"
#include "platform/Text.h"

namespace Dates {
namespace {

constexpr std::string_view kShortDate = "yyyyMMdd";

}  // namespace

std::string ShortDateString(DateTime time) { return time.Format(kShortDate); }

DateTime Str2DateTime(std::string_view text) {
  if (const auto date = DateTime::ParseExact(text, kShortDate)) return *date;
  throw std::invalid_argument(fmt::format("\"{}\" is not a {} date", text, kShortDate));
}

std::string GetCurrentMonth() { return Text::ToUpper(GetCurrentMonth1()); }

std::string GetCurrentMonth1() { return DateTime::Now().Format("MMMM"); }

std::string GetCurrentDay() { return DateTime::Now().Format("dd"); }

// The cast comes before the division, so the milliseconds survive as a fraction: 1500 ms gives
// 1.5.
double CurrentTimestamp() { return static_cast<double>(Clock::UnixMs()) / 1000; }

DateTime GetDateTimeFromTimeStamp(double seconds) { return Tools::GetLocalStartTime().AddSeconds(seconds); }

int DaysBetween(int64_t start, int64_t end) {
  const DateTime epoch = Tools::GetLocalStartTime();
  return DaysBetween(epoch + std::chrono::seconds(start), epoch + std::chrono::seconds(end));
}

// 23:59 to 00:01 of the next day counts as 1, though only two minutes have passed. The result is
// negative when `end` is on an earlier day.
int DaysBetween(DateTime start, DateTime end) { return WholeDays(end.Date() - start.Date()); }

int DaysSince(int64_t time) { return DaysBetween(time, Clock::UnixSeconds()); }

int HoursBetween(int64_t start, int64_t end) {
  // Floors towards minus infinity, unlike integer division: 5400 seconds give 1, but -5400 give
  // -2.
  return static_cast<int>(std::chrono::floor<std::chrono::hours>(std::chrono::seconds(end - start)).count());
}

float MilliSecondsHoursBetween(int64_t startMs, int64_t endMs) {
  return static_cast<float>(TotalHours(TimeSpan(std::abs(endMs - startMs))));
}

std::vector<DateTime> MonthDateBetween(DateTime start, DateTime end) {
  std::vector<DateTime> dates;
  // The end itself is included, and a start after the end gives an empty list.
  for (DateTime date = start; date <= end; date = date.AddMonths(1)) dates.push_back(date);
  return dates;
}

}  // namespace Dates
