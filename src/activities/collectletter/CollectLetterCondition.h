#pragma once

#include "economy/bag/RewardInfo.h"

/// A stage of collect letters, which that activity unlocks.
class CollectLetterCondition : public ICondition {
 public:
  explicit CollectLetterCondition(int target) : score(target) {}
  bool IsReached() const override { return !islock; }
  void SetLock(bool lock) { islock = lock; }
  int score;
  bool islock = false;
};
