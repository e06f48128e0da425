#pragma once

#include <memory>

#include "economy/bag/RewardUtil.h"

/// Something the player has to achieve.
class ICondition {
 public:
  virtual ~ICondition() = default;

  virtual bool IsReached() const = 0;
};

/// The reward of an activity's step, and the conditions for it.
class RewardInfo {
 public:
  using ConditionList = std::vector<std::shared_ptr<ICondition>>;

  RewardInfo(std::vector<RewardItem> rewards, ConditionList conditions)
      : rewards_(std::move(rewards)), conditions_(std::move(conditions)) {}

  const std::vector<RewardItem>& AllRewards() const { return rewards_; }
  /// Those always given, and those of which one is drawn.
  std::vector<RewardItem> Rewards() const;
  std::vector<RewardItem> WeightRewards() const;
  const ConditionList& Conditions() const { return conditions_; }

  bool HasReachedConditions() const;
  /// Draws the rewards and grants nothing. Gives nothing while a condition is unmet, unless told to ignore that.
  std::optional<std::vector<Hint>> GetRewards(bool ignoreGetRewardRule) const;

 private:
  std::vector<RewardItem> rewards_;
  ConditionList conditions_;
};
