#include "activities/core/ActivityClock.h"

#include <string>

#include "core/Tools.h"
#include "platform/Prefs.h"
#include "save/CheckedNumber.h"

namespace ActivityClock {
namespace {

constexpr std::string_view kLatestSeenKey = "activity_clock_latest_seen";

/// The stored mark, read again only when its text has changed, as when another data folder was opened.
int64_t Mark() {
  static std::string text;
  static int64_t mark = 0;
  if (std::string stored = platform::Prefs::GetString(kLatestSeenKey); stored != text) {
    text = std::move(stored);
    mark = CheckedNumber::FromText(text, kLatestSeenKey, 0, kLatestPlausible).value_or(0);
  }
  return mark;
}

}  // namespace

int64_t Now(bool useWebTime) {
  const int64_t now = Tools::GetCurrentTimeUnix(useWebTime);
  const int64_t mark = Mark();
  if (now <= mark) return mark;
  // A clock beyond any plausible date is not remembered, lest it stop the activities for good.
  if (now <= kLatestPlausible) CheckedNumber::WriteLong(kLatestSeenKey, now);
  return now;
}

platform::DateTime NowTime(bool useWebTime) {
  return Tools::GetLocalStartTime() + std::chrono::seconds(Now(useWebTime));
}

int64_t DayStart(bool useWebTime) { return Tools::ConvertDataTimeToLong(NowTime(useWebTime).Date()); }

int64_t DayEnd(bool useWebTime) { return Tools::ConvertDataTimeToLong(NowTime(useWebTime).Date().AddDays(1)); }

int WeekDay(bool useWebTime) {
  const auto day = NowTime(useWebTime).DayOfWeek();
  return day == platform::DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

int64_t LatestSeen() { return Mark(); }

}  // namespace ActivityClock
