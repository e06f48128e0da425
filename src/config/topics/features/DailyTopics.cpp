#include "config/topics/features/DailyTopics.h"

#include "config/topics/TopicJson.h"

namespace {

struct Unlock {
  UnlockLevelMode mode;
  int count;
};

struct Calendar {
  DateTime start;
  int months;
};

std::vector<int> ParseList(const std::string& text) { return ParseIntegers(text, '|'); }

Unlock ParseUnlock(const std::string& text) {
  const auto numbers = ParseList(text);
  return {static_cast<UnlockLevelMode>(numbers.at(0)), numbers.at(1)};
}

Calendar ParseCalendar(const std::string& text) {
  const auto start = DateTime::ParseExact(Text::Split(text, '|').front(), "yyyyMMdd");
  if (!start) throw std::invalid_argument(text + " does not begin with a date");
  return {*start, ParseList(text).at(1)};
}

}  // namespace

std::vector<int> DailyTopics::DailyPuzzleV2ItemCollectProgress() const {
  return ParseOrDefault(DailyPuzzleV2ItemCollect, ParseList);
}

std::vector<int> DailyTopics::DailyRewardList() const { return ParseOrDefault(DailyPuzzleV2Gift, ParseList); }

UnlockLevelMode DailyTopics::DailyV2UnlockMode() const {
  return ParseOrDefault(DailyPuzzleV2UnlockType, ParseUnlock).mode;
}

int DailyTopics::DailyV2UnlockModeCount() const { return ParseOrDefault(DailyPuzzleV2UnlockType, ParseUnlock).count; }

DateTime DailyTopics::DailyV2StartDate() const { return ParseOrDefault(DailyPuzzleV2StartDate, ParseCalendar).start; }

DateTime DailyTopics::DailyV2EndDate() const {
  const Calendar calendar = ParseOrDefault(DailyPuzzleV2StartDate, ParseCalendar);
  return calendar.start.AddMonths(calendar.months);
}
