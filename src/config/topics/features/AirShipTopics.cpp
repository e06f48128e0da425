/*
 * Computes the airship's levels, times and word counts from the topic's JSON documents, with a
 * fixed fallback for each number. For the pacing of the infinity mode ManualDay is asked first,
 * and an entry for the player's day is then the only source; otherwise the daily set answers.
 * Plain values are read with Or or As, mode objects with Evaluate, which may take the average
 * levels or the word count as its argument.
 */
#include "config/topics/features/AirShipTopics.h"

#include <cmath>

#include "config/topics/TopicJson.h"
#include "save/DUser.h"

namespace {

constexpr int kDefaultPrepareLevels = 5;
constexpr int kDefaultInitLevels = 8;
constexpr int kDefaultSeconds = 1200;
constexpr int kDefaultWordCount = 3;
constexpr int kMinutesPerStep = 5;

/// The manual schedule's entry for the player's day, if it has one.
std::optional<TopicJson> ManualDay(const TopicObject& manualSetting) {
  const TopicJson schedule = TopicJson(manualSetting)["daily_setting"];
  if (!schedule.AsObject()) return std::nullopt;
  const TopicJson day = schedule[DUser::Instance().FirstLoginDays()];
  // Day 3 is the member "3". A day that is missing or not an object counts as no entry, so the
  // daily set is used.
  return day.AsObject() ? std::optional(day) : std::nullopt;
}

int WordCount(const TopicJson& formula, int wordCount) {
  // The fraction is cut off, so 4.9 becomes 4. Without a result the count is 3, whatever wordCount
  // is.
  return TruncateToInt(formula.Evaluate<float>(wordCount).value_or(kDefaultWordCount));
}

}  // namespace

TopicDocument AirShipTopics::GetAirShipManualSettingValue(std::string_view key) const {
  return TopicJson(GetAirShipManualSetting)[key].AsObject();
}

int AirShipTopics::InfinityAirShipPrepareLevels() const {
  const TopicJson source = ManualDay(GetAirShipManualSetting).value_or(TopicJson(GetAirShipDailySet));
  // A scheduled day that lacks process_level gives 5; the daily set is not asked for the missing
  // member.
  return source["process_level"].Or(kDefaultPrepareLevels);
}

int AirShipTopics::InfinityAirShipInitLevels(int averageLevels) const {
  // Scheduled levels are a plain integer, returned without the lower limit of 1 that the formula's
  // result gets.
  if (const auto day = ManualDay(GetAirShipManualSetting)) return (*day)["need_level"].Or(kDefaultInitLevels);
  const auto levels = TopicJson(GetAirShipDailySet)["need_level"].Evaluate<float>(averageLevels);
  // The limit is applied before the cut: 0.4 becomes 1, and 7.8 becomes 7.
  return levels ? TruncateToInt(std::max(*levels, 1.0f)) : kDefaultInitLevels;
}

int AirShipTopics::InfinityAirShipContinuedTime(int averageLevels) const {
  if (const auto day = ManualDay(GetAirShipManualSetting)) {
    const auto minutes = (*day)["airship_time"].As<int>();
    // 60.0 makes the product a double, so many minutes cannot overflow an int; TruncateToInt turns
    // what does not fit into 0.
    return minutes ? TruncateToInt(*minutes * 60.0) : kDefaultSeconds;
  }
  const auto minutes = TopicJson(GetAirShipDailySet)["airship_time"].Evaluate<float>(averageLevels);
  // Cuts to whole steps of five minutes: 23.7 / 5 is 4.74, cut to 4, which gives 20 minutes or
  // 1200 seconds. Less than five minutes gives 0. Scheduled minutes are not cut this way.
  return minutes ? TruncateToInt(std::trunc(*minutes / kMinutesPerStep) * kMinutesPerStep * 60.0) : kDefaultSeconds;
}

int AirShipTopics::InfinityAirShipRefreshDays() const { return TopicJson(GetAirShipDailySet)["refresh_day"].Or(7); }

int AirShipTopics::InfinityAirShipOpenLevel() const {
  return TopicJson(GetInfinityAirShipOpenCondition)["lifetime_level"].Or(30);
}

bool AirShipTopics::InfinityAirShipAdOpen() const {
  // The flag is served as a number and only 1 opens it; a missing one reads as 0.
  return TopicJson(GetInfinityAirShipOpenCondition)["ad_choose_open"].Or(0) == 1;
}

int AirShipTopics::InfinityAirShipDefaultAverageLevel() const {
  return TopicJson(GetInfinityAirShipOpenCondition)["default_x"].Or(13);
}

// Served with the infinity mode's conditions, although it belongs to the common mode.
int AirShipTopics::CommonAirShipCloseLimit() const {
  return TopicJson(GetInfinityAirShipOpenCondition)["ad_close"].Or(5);
}

int AirShipTopics::CommonAirShipOpenLevel() const {
  return TopicJson(GetCommonAirShiOpenCondition)["lifetime_level"].Or(18);
}

int AirShipTopics::CommonAirShipDailyLevel() const {
  return TopicJson(GetCommonAirShiOpenCondition)["daily_level"].Or(3);
}

int AirShipTopics::CommonAirShipIntervalLevels() const {
  return TopicJson(GetCommonAirShiOpenCondition)["show_interval_level"].Evaluate<int>().value_or(1);
}

int AirShipTopics::CommonWordNum(int wordCount) const {
  return WordCount(TopicJson(GetAirShipLetterNum)["base"], wordCount);
}

int AirShipTopics::AdWordNum(int wordCount) const { return WordCount(TopicJson(GetAirShipLetterNum)["ad"], wordCount); }

void AirShipTopics::AirShipDebug() const {
  // Serves both as the average levels and as the word count, so the log shows what the formulas
  // give for 10, not for the player.
  constexpr int kSample = 10;
  const auto line = [](std::string_view label, auto value) { return std::string(label) + Text::ToString(value); };
  const std::vector lines{
      line("infinityAirShipInitLevels:", InfinityAirShipInitLevels(kSample)),
      line("infinityAirShipPrepareLevels:", InfinityAirShipPrepareLevels()),
      line("infinityAirShipContinuedTime:", InfinityAirShipContinuedTime(kSample)),
      line("infinityAirShipRefreshDays:", InfinityAirShipRefreshDays()),
      line("infinityAirShipOpenLevel:", InfinityAirShipOpenLevel()),
      line("infinityAirShipAdOpen:", InfinityAirShipAdOpen()),
      line("infinityAirShipDefaultAverageLevel:", InfinityAirShipDefaultAverageLevel()),
      line("commonAirShipCloseLimit:", CommonAirShipCloseLimit()),
      line("commonAirShipOpenLevel:", CommonAirShipOpenLevel()),
      line("commonAirShipDailyLevel:", CommonAirShipDailyLevel()),
      line("commonAirShipIntervalLevels:", CommonAirShipIntervalLevels()),
      line("commonWordNum:", CommonWordNum(kSample)),
      line("adWordNum:", AdWordNum(kSample)),
  };
  Logging::Error(Text::Join(lines, "\n"));
}
