#pragma once

#include "economy/bag/RewardInfo.h"

/// As many levels have been completed in the daily goals' run.
class TodayTopLevelCondition : public ICondition {
 public:
  explicit TodayTopLevelCondition(int levels) : todayTopLevel(levels) {}
  bool IsReached() const override;
  int TargetTodayTopLevel() const { return todayTopLevel; }
  int todayTopLevel;
};
