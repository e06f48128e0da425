#pragma once

#include <array>
#include <map>
#include <utility>

#include "config/topics/QvTopicData.h"

/// The remote values of the collection and the weekend collection. Most reach their activities as table overrides.
struct CollectionTopics {
  /// The reward pools of the collection gifts: one for each quality in each of three collections.
  static constexpr std::array giftGroupList{10101, 10102, 10103, 10104, 10201, 10202,
                                            10203, 10204, 10301, 10302, 10303, 10304};
  static constexpr std::size_t perCollectionGroupCount = 4;
  static constexpr std::array weekedActivityIds{2001, 2021, 2031};

  using WeightsById = std::map<int, std::vector<int>>;
  using ExperienceRules = std::map<int, std::pair<std::string, std::string>>;

  QvTopicData QvCfgCollectionOpen{"CollectionOpen", "dungeon-8bq0vao1v", "qv_collection_open"};
  TopicInt GetCollectionOpenLevel{QvCfgCollectionOpen, "level", 10};
  TopicInt GetCollectionOpenAfterLoginDay{QvCfgCollectionOpen, "collection_open_day", 0};
  TopicInt GetCollectionWeekendOpenLevel{QvCfgCollectionOpen, "weekend_level", 15};
  TopicInt GetCollectionWeekendOpenAfterLoginDay{QvCfgCollectionOpen, "weekend_open_day", 0};

  QvTopicData QvCfgCollectionStyle{"CollectionStyle", "dungeon-8bpz610iu", "qv_collection_style"};
  TopicObject CollectionStyleNumBase{QvCfgCollectionStyle, "collection_num_base"};
  TopicObject CollectionStyleNumAdjust{QvCfgCollectionStyle, "collection_num_adjust"};
  TopicObject CollectionStyleGiftQualityBase{QvCfgCollectionStyle, "collection_gift_quality_base"};
  TopicObject CollectionStyleGiftQualityAdjust{QvCfgCollectionStyle, "collection_gift_quality_adjust"};
  TopicObject CollectionStyleGiftItemRandom{QvCfgCollectionStyle, "gift_item_random"};
  /// The items that each collection target needs.
  std::optional<std::vector<int>> GetCollectionTargetNumArr() const;
  /// The weights of the qualities, by gift.
  std::optional<WeightsById> GetCollectionGiftGroupWeightDic() const;
  /// The weights of the items, by reward pool.
  std::optional<WeightsById> GetCollectionGiftItemWeightDic() const;

  QvTopicData QvCfgCollectionExperience{"CollectionExperience", "dungeon-8bvrg29iw", "qv_collection_experience"};
  TopicObject CollectionExperienceEachNum{QvCfgCollectionExperience, "collection_each_num"};
  std::optional<ExperienceRules> GetCollectionExperienceRule() const;

  QvTopicData QvCfgWeekendEventTime{"WeekendEventTime", "dungeon-8a21j8e0s", "qv_weekendeventtime"};
  TopicObject WeekendEventTimeSet{QvCfgWeekendEventTime, "event_time_set"};
  std::optional<std::vector<int>> GetWeeknedCollectionOpenDay() const;
  std::optional<std::vector<std::string>> GetWeeknedCollectionOpenTime() const;

  QvTopicData QvCfgWeekendEventDiffcult{"WeekendEventDiffcult", "dungeon-8astjaint", "qv_weekendeventdifficulty"};
  TopicObject WeekendEventTimeStrategy{QvCfgWeekendEventDiffcult, "event_item_strategy"};
  TopicObject WeekendEventEachSetBase{QvCfgWeekendEventDiffcult, "event_each_set_base"};
  TopicObject WeekendEventEachSetAdjust{QvCfgWeekendEventDiffcult, "event_each_set_adjust"};
  TopicObject WeekendEventWordNumRandom{QvCfgWeekendEventDiffcult, "word_num_random"};
  /// The levels between two that carry weekend items; -1 when it is not served.
  int GetWeeknedIntervalLevel() const;
  /// The least and the greatest number of weekend items in a level of that many words.
  std::optional<std::pair<float, float>> GetColletMaxItemCfg(int wordCount) const;
  /// The target of each reward step.
  std::optional<std::vector<int>> GetWeekendRewardRule() const;
};
