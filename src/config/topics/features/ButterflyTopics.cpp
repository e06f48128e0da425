/*
 * Answers from the served documents first and falls back on the settings or, for gift times, on
 * the butterfly table. GetButterFlyArgOne supplies the argument of the gift time and exchange
 * formulas. Their results are minutes, which are turned into seconds here.
 */
#include "config/topics/features/ButterflyTopics.h"

#include <array>
#include <cmath>

#include "config/tables/ActivityTables.h"
#include "config/topics/QvDefaultValue.h"
#include "config/topics/TopicJson.h"

namespace {

// Indexed by quality: 1 is common, 2 rare and 3 legendary.
constexpr std::array<std::string_view, 4> kQualityNames{"", "common", "rare", "legendary"};

/// A begun minute counts in full.
int MinutesToSeconds(float minutes) { return TruncateToInt(std::ceil(minutes) * 60.0); }

}  // namespace

int ButterflyTopics::GetButterFlyOpenLevel() const {
  const int level = ButterFlyOpenLevel();
  // -1 is returned as it stands; the default of -2 leads to the settings.
  return level < -1 ? QvDefaultValue::Get<int>(QvDefaultValuePath::ButterFlyOpenLevel) : level;
}

float ButterflyTopics::GetButterFlyArgOne() const {
  // Without a prediction the formulas are evaluated at 0.
  return static_cast<float>(TopicJson(GetButterFlyLevelTimeJson).Evaluate<int>().value_or(0));
}

int ButterflyTopics::GetButterFlyShowIntervalLevel() const {
  const auto levels = TopicJson(GetButterFlyShowJson)["show_interval_level"].Evaluate<int>();
  return levels ? *levels : QvDefaultValue::Get<int>(QvDefaultValuePath::ButterFlyShowIntervalLevel);
}

std::vector<int> ButterflyTopics::GetButterFlyShowType() const {
  const auto qualities = TopicJson(GetButterFlyShowJson)["show_type"].Evaluate<std::vector<int>>();
  return qualities ? *qualities : QvDefaultValue::Get<std::vector<int>>(QvDefaultValuePath::ButterFlyShowType);
}

int ButterflyTopics::GetButterFlyGiftTime(int butterFlyId) const {
  const DataButterfly* butterfly = DataButterfly::Get(butterFlyId);
  // Must come before the quality is used as an index into kQualityNames; an unknown id or quality
  // gives 0 seconds.
  if (!butterfly || butterfly->quality < 0 || butterfly->quality >= std::ssize(kQualityNames)) {
    Logging::Error("There is no butterfly {} of a known quality", butterFlyId);
    return 0;
  }
  const TopicJson formula = TopicJson(GetButterFlyShowJson)["butterfly_gift_time"][kQualityNames[butterfly->quality]];
  const auto minutes = formula.Evaluate<float>(GetButterFlyArgOne());
  // A result of 2.1 minutes becomes 3 and so 180 seconds; the table's time is returned
  // unconverted.
  return minutes ? MinutesToSeconds(*minutes) : butterfly->time;
}

int ButterflyTopics::GetButterFlyGiftTimeExchange() const {
  const auto minutes = TopicJson(GetButterFlyShowJson)["time_for_1_hardcurrency"].Evaluate<float>(GetButterFlyArgOne());
  return minutes ? MinutesToSeconds(*minutes) : QvDefaultValue::Get<int>(QvDefaultValuePath::ButterFlyGiftTimeExchange);
}
