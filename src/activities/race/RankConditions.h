#pragma once

#include "economy/bag/RewardInfo.h"

/// The player holds this place in the daily race.
class DailyRankCondition : public ICondition {
 public:
  explicit DailyRankCondition(int rank) : Rank(rank) {}
  bool IsReached() const override;
  int Rank;
};

/// The player ended the weekend race in this place.
class WeekendRankCondition : public ICondition {
 public:
  explicit WeekendRankCondition(int rank) : Rank(rank) {}
  bool IsReached() const override;
  int Rank;
};
