#pragma once

#include "economy/bag/RewardInfo.h"

/// The seven-day login has counted as many days.
class LoginDaysCondition : public ICondition {
 public:
  explicit LoginDaysCondition(int days) : loginDays(days) {}
  bool IsReached() const override;
  int loginDays;
};
