#pragma once

#include "economy/bag/RewardInfo.h"

/// The travel pass has as many points.
class TravelPassScoreCondition : public ICondition {
 public:
  explicit TravelPassScoreCondition(int target) : score(target) {}
  bool IsReached() const override;
  int score;
};
