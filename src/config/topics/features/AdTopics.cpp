/*
 * Parses the waterfall's raw texts and documents into the numbers, lists and maps that the header
 * declares. Request texts go through RequestOf, which falls back on the default text; document
 * members are read through TopicJson, where a missing or malformed member becomes an empty
 * optional or a fixed fallback. Nothing is cached here, so each getter parses anew when it is
 * called.
 */
#include "config/topics/features/AdTopics.h"

#include "config/topics/TopicJson.h"

namespace {

// Stands in for a missing min_effect_hour; 9999 hours are more than 416 days.
constexpr int kNeverHours = 9999;

struct PoolRequest {
  int count;
  int check;
};

// "5|3" gives count 5 and check 3. A text with a single number makes at(1) throw, so the default
// text is used; a default that fails as well lets the exception out to the caller.
PoolRequest RequestOf(const TopicText& value) {
  return ParseOrDefault(value, [](const std::string& text) {
    const auto numbers = ParseIntegers(text, '|');
    return PoolRequest{numbers.at(0), numbers.at(1)};
  });
}

std::vector<int> FlattenPairs(const TopicJson& pairs) {
  const auto flatten = [](const Json& json) {
    std::vector<int> flat;
    for (const auto& pair : ConvertJson<std::vector<std::vector<int>>>(json)) {
      // A pair with fewer than two numbers throws, and the whole list is dropped: [[1, 2], [3]]
      // gives an empty list, not [1, 2]. Numbers after the second are ignored.
      flat.insert(flat.end(), {pair.at(0), pair.at(1)});
    }
    return flat;
  };
  return pairs.Read(flatten).value_or(std::vector<int>{});
}

}  // namespace

std::optional<AdTopics::CountryTiers> AdTopics::GetTopicWaterfallCountry() const {
  return TopicJson(GetTopicWaterfallConfig)["country_tire"].As<CountryTiers>();
}

std::optional<AdTopics::FloorsByTier> AdTopics::GetTopicWaterfallRewardFloor() const {
  return TopicJson(GetTopicWaterfallConfig)["reward_floor"].As<FloorsByTier>();
}

std::optional<AdTopics::FloorsByTier> AdTopics::GetTopicWaterfallIntersFloor() const {
  return TopicJson(GetTopicWaterfallConfig)["inters_floor"].As<FloorsByTier>();
}

std::optional<std::vector<std::string>> AdTopics::GetTopicWaterfallRewardAdUnits() const {
  return TopicJson(GetTopicWaterfallConfig)["reward_ad_units"].As<std::vector<std::string>>();
}

std::optional<std::vector<std::string>> AdTopics::GetTopicWaterfallIntersAdUnits() const {
  return TopicJson(GetTopicWaterfallConfig)["inters_ad_units"].As<std::vector<std::string>>();
}

int AdTopics::GetTopicWaterfallRewardPoolCount() const { return RequestOf(GetTopicWaterfallRewardUpDownRequest).count; }
int AdTopics::GetTopicWaterfallRewardPoolCheck() const { return RequestOf(GetTopicWaterfallRewardUpDownRequest).check; }
int AdTopics::GetTopicWaterfallIntersPoolCount() const { return RequestOf(GetTopicWaterfallIntersUpDownRequest).count; }
int AdTopics::GetTopicWaterfallIntersPoolCheck() const { return RequestOf(GetTopicWaterfallIntersUpDownRequest).check; }

bool AdTopics::GetTopicWaterfallSupplementSwitch() const { return TopicJson(GetSupplementConfig)["switch"].Or(false); }

int AdTopics::GetTopicWaterfallSupplementMinHour() const {
  return TopicJson(GetSupplementConfig)["min_effect_hour"].Or(kNeverHours);
}

std::vector<int> AdTopics::GetTopicWaterfallSupplementSessionConfig() const {
  return FlattenPairs(TopicJson(GetSupplementConfig)["session_calc"]);
}

std::vector<int> AdTopics::GetTopicWaterfallSupplementLevelConfig() const {
  return FlattenPairs(TopicJson(GetSupplementConfig)["waterfall_level_calc"]);
}

std::vector<int> AdTopics::GetTopicWaterfallSupplementDayConfig() const {
  return FlattenPairs(TopicJson(GetSupplementConfig)["install_days_calc"]);
}
