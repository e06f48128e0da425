/*
 * Registers values with their topics, finds topics and values by key, and turns a values file into
 * typed assignments. The TopicX constructor fills each topic's list, which Find then searches.
 * ReadValues goes through the file member by member: FindTopic resolves the topic, Find the value,
 * and ValueFrom checks and converts the entry. It changes no topic itself; applying the
 * assignments is left to the caller.
 */
#include "config/topics/QvTopics.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Json.h"

// What the generator of the shipped configuration needs of topics and values is here too; reading them is not.

TopicX::TopicX(QvTopicData& topic, TopicValueType type, std::string_view key, Value defaultValue)
    : topic_(topic), type_(type), key_(key), default_(std::move(defaultValue)) {
  // The topic keeps this bare address, so a value must stay where it was built, and its topic must
  // be constructed before it. The order of these calls becomes the order of Values() and of the
  // fields in GetESParamValue.
  topic.values_.push_back(this);
}

TopicX::Value TopicX::ValueFrom(const platform::Json& json) const {
  const auto require = [&](bool fits, std::string_view wanted) {
    if (fits) return;
    throw std::invalid_argument(
        fmt::format("\"{}\" of {} must be {}, not {}", key_, topic_.Name(), wanted, json.dump()));
  };
  switch (type_) {
    case TopicValueType::INT:
      // The comparison catches integers that do not survive the narrowing: 3000000000 becomes
      // -1294967296 as an int and is refused. A number written as 5.0 is refused as well, since it
      // is stored as floating point.
      require(json.is_number_integer() && json.get<double>() == json.get<int>(), "a 32-bit integer");
      return json.get<double>();
    case TopicValueType::DOUBLE:
      require(json.is_number(), "a number");
      return json.get<double>();
    case TopicValueType::BOOL:
      require(json.is_boolean(), "true or false");
      return json.get<bool>();
    case TopicValueType::STRING:
      require(json.is_string(), "a text");
      return json.get<std::string>();
    case TopicValueType::JSON:
      break;
  }
  require(json.is_object(), "an object");
  // Kept as text, like a served value, so that a local object takes the same way through
  // UpdateJsonConfig.
  return json.dump();
}

TopicX* QvTopicData::Find(std::string_view key) const {
  const auto found = std::ranges::find(values_, key, &TopicX::ValueKey);
  return found == values_.end() ? nullptr : *found;
}

// clang-format off
QvTopics::QvTopics()
    : allTopicDatas_{
          &QvCfgColorByWordTest, &QvCfgGoldOutputMain, &QvCfgBackgroundAd, &QvCfgLuckyLetter, &QvCfgCoinBank,
          &QvCfgHintAdd, &QvCfgUIStyleSet, &QvCfgBgmTest, &QvCfgDailyPuzzleOptV1, &QvCfgGameWinopt, &QvCfg7DaysLogin,
          &QvCfgBannerProtection, &QvCfgIVTPrevention, &QvCfgMultiLanguageConfig, &QvCfgRoasEventsConfig,
          &QvCfgButterFlyOpen, &QvCfgButterFlyConfig, &QvCfgCollectionOpen, &QvCfgCollectionStyle,
          &QvCfgCollectionExperience, &QvCfgWeekendEventTime, &QvCfgWeekendEventDiffcult, &QvCfgBGEffectTest,
          &QvCfgRate, &QvCfgBFExperienceOpt, &QvCfgIVTPreventionOpt, &QvCfgExtraWords, &QvCfgAirShip, &QvCfgFeedback,
          &QvCfgLanguageQuestion, &QvCfgAdCondition, &QvCfgPrizeWheel, &QvCfgWaterfall, &QvCfgSpeltRewardBox,
          &QvCfgLevelCompleteStyle, &QvCfgDailyPuzzleV2, &QvCfgGameStuck, &QvCfgGameStuckPlayerProtect,
          &QvCfgLocalNotify, &QvCfgRevenueReportEventsConfig, &QvCfgStory, &QvCfgShop, &QvCfgPayReward,
          &QvCfgTravelPass, &QvCfgCollectLetter, &QvCfgLevelComplex, &QvCfgVibration, &QvCfgLetterSelector,
          &QvCfgNewCurrency, &QvCfgHintOpenLevel, &QvCfgDailyGoals, &QvCfgDailyRank, &QvCfgWeekendRank} {}
// clang-format on

QvTopics::~QvTopics() = default;

QvTopicData* QvTopics::FindTopic(std::string_view idOrName) const {
  // The first match in list order wins, so a name that equals another topic's id would hide
  // whichever of the two comes later.
  const auto found = std::ranges::find_if(allTopicDatas_, [&](const QvTopicData* topic) {
    return topic->TopicId() == idOrName || topic->Name() == idOrName;
  });
  return found == allTopicDatas_.end() ? nullptr : *found;
}

std::vector<QvTopics::Assignment> QvTopics::ReadValues(const platform::Json& values) const {
  if (!values.is_object()) throw std::invalid_argument("an object of topics was expected");
  // The list is handed out only when the whole file has passed; an exception at the last entry
  // discards the earlier ones too. A topic given once by id and once by name yields assignments
  // for both entries, and an empty topic object yields none.
  std::vector<Assignment> assignments;
  for (const auto& entry : values.items()) {
    QvTopicData* topic = FindTopic(entry.key());
    if (!topic) throw std::invalid_argument(fmt::format("there is no topic \"{}\"", entry.key()));
    if (!entry.value().is_object()) throw std::invalid_argument(fmt::format("{} must be an object", entry.key()));
    for (const auto& member : entry.value().items()) {
      TopicX* target = topic->Find(member.key());
      if (!target) throw std::invalid_argument(fmt::format("{} has no key \"{}\"", entry.key(), member.key()));
      assignments.push_back({topic, target, target->ValueFrom(member.value())});
    }
  }
  return assignments;
}
