#pragma once

#include "config/tables/Hint.h"
#include "config/topics/QvTopicData.h"

/// What one daily race counts, how many of it finish the race, and its time limit.
struct DailyRankMatchRule {
  std::string goalType;
  int goalCount = 0;
  int timeLimit = 0;

  bool operator==(const DailyRankMatchRule&) const = default;
};

/// The remote values of the rank races. Days run from 1 (Monday) to 7, race indexes from 0 and places from 1; an index
/// outside a list reads its nearest end.
struct RaceTopics {
  QvTopicData QvCfgDailyRank{"DailyRank", "dungeon-8t3i073ok", "qv_daily_rank"};
  TopicBool GetDailyRankSwitch{QvCfgDailyRank, "switch", true};
  TopicInt DailyRankOpenLevel{QvCfgDailyRank, "open_level", 6};
  TopicDouble DailyRankHardScale{QvCfgDailyRank, "hard_scale", 1.5};
  TopicInt GetDailyRankLoopTimes{QvCfgDailyRank, "loop_times", 99};
  TopicObject GetMatchConfig{QvCfgDailyRank, "match_config"};
  TopicObject DailyRankOpponent{QvCfgDailyRank, "opponent"};
  TopicObject DailyRankAdjustRule{QvCfgDailyRank, "auto_adjust"};

  int GetDailyRankOpenLevel() const { return GetDailyRankSwitch() ? DailyRankOpenLevel() : -1; }
  float GetDailyRankHardScale() const { return static_cast<float>(DailyRankHardScale()); }
  int GetDailyRankRounds(int day) const;
  std::optional<DailyRankMatchRule> GetDailyRankMatchRule(int day, int index) const;
  std::vector<RewardItem> GetDailyRankReward(int index, int rank) const;
  /// What is added to the simulated players' level after a race that the player finished at `rank`.
  float GetDailyRobotLevelAdjustScale(int rankIndex, int rank) const;
  /// How many simulated players of each type take part.
  std::optional<std::vector<int>> GetDailyRobotTypeCount(int rankIndex) const;

  QvTopicData QvCfgWeekendRank{"WeekendRank", "dungeon-8sxrwmuyg", "qv_weekend_rank"};
  TopicBool GetWeekendRankSwitch{QvCfgWeekendRank, "switch", false};
  TopicInt WeekendRankOpenLevel{QvCfgWeekendRank, "open_level", 12};
  TopicScale GetWeekendRankHardScale{QvCfgWeekendRank, "hard", 1};
  TopicText GetWeekendRankEnum{QvCfgWeekendRank, "goal", "score"};
  TopicObject WeekendRankAdjustRule{QvCfgWeekendRank, "auto_adjust"};
  TopicObject WeekendRankOpponent{QvCfgWeekendRank, "opponent"};
  TopicObject GetRewardConfig{QvCfgWeekendRank, "reward"};

  int GetWeekendRankOpenLevel() const { return GetWeekendRankSwitch() ? WeekendRankOpenLevel() : -1; }
  std::vector<RewardItem> GetWeekendRankReward(int rank) const;
  float GetWeekendRobotLevelAdjustScale(int rankIndex, int rank) const;
  std::optional<std::vector<int>> GetWeekendRobotTypeCount(int rankIndex) const;
};
