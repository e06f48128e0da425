#pragma once

#include "config/topics/QvTopicData.h"

/// The remote values of butterflies. Where a topic gives nothing usable, the settings or the butterfly table answer.
struct ButterflyTopics {
  QvTopicData QvCfgButterFlyOpen{"ButterFlyOpen", "dungeon-88wjwqe7j", "qv_grid_butterfly"};
  TopicInt ButterFlyOpenLevel{QvCfgButterFlyOpen, "butterfly_open_level", -2};  // below -1: as the settings have it
  int GetButterFlyOpenLevel() const;

  QvTopicData QvCfgButterFlyConfig{"ButterFlyConfig", "dungeon-89nogjsnq", "qv_grid_butterfly_show"};
  TopicObject GetButterFlyShowJson{QvCfgButterFlyConfig, "butterfly_show_base"};
  TopicObject GetButterFlyLevelTimeJson{QvCfgButterFlyConfig, "level_time_prediction"};
  /// The player's predicted level time: the argument of the topic's formulas.
  float GetButterFlyArgOne() const;
  int GetButterFlyShowIntervalLevel() const;
  /// The qualities of successive butterflies.
  std::vector<int> GetButterFlyShowType() const;
  /// The seconds that a butterfly's gift box takes to open.
  int GetButterFlyGiftTime(int butterFlyId) const;
  /// The seconds of that wait that one diamond buys.
  int GetButterFlyGiftTimeExchange() const;

  QvTopicData QvCfgBFExperienceOpt{"BFExperienceOpt", "dungeon-8ctyrkb1x", "qv_butterfly_experience"};
  TopicBool GetBFQualityGuide{QvCfgBFExperienceOpt, "is_bf_quality_guide_open", false};
  TopicBool GetBFConflictGuide{QvCfgBFExperienceOpt, "is_bf_conflict_guide_open", false};
  TopicBool GetBFHintGuide{QvCfgBFExperienceOpt, "is_paperplane_hint_bf_open", false};
};
