/*
 * Splits a reward list into fixed and weighted parts, each in the original order, and draws from
 * the whole list once the conditions are met.
 */
#include "economy/bag/RewardInfo.h"

#include <algorithm>

std::vector<RewardItem> RewardInfo::Rewards() const {
  std::vector<RewardItem> fixed;
  std::ranges::copy_if(rewards_, std::back_inserter(fixed), &RewardItem::IsFixed);
  return fixed;
}

std::vector<RewardItem> RewardInfo::WeightRewards() const {
  std::vector<RewardItem> weighted;
  std::ranges::remove_copy_if(rewards_, std::back_inserter(weighted), &RewardItem::IsFixed);
  return weighted;
}

// True when there are no conditions.
bool RewardInfo::HasReachedConditions() const { return std::ranges::all_of(conditions_, &ICondition::IsReached); }

// Unmet conditions give nullopt, which is distinct from a draw that came out empty.
std::optional<std::vector<Hint>> RewardInfo::GetRewards(bool ignoreGetRewardRule) const {
  if (!ignoreGetRewardRule && !HasReachedConditions()) return std::nullopt;
  return RewardUtil::DrawRewards(rewards_);
}
