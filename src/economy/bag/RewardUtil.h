#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/Hint.h"

/// Reads, draws, merges and grants rewards.
namespace RewardUtil {

/// Reads entries of the form "item|count|weight", or a text of them joined by ";". Empty entries are skipped.
/// Throws `ConfigError` for a field that is not a number.
std::vector<RewardItem> ParseRewardItems(const std::vector<std::string>& entries);
std::vector<RewardItem> ParseRewardItems(std::string_view text);

/// Every fixed reward, and then one of the others, drawn by weight.
std::vector<Hint> DrawRewards(const std::vector<RewardItem>& items);
/// One reward for each item, in the order of first appearance, with the counts added up.
std::vector<Hint> ClassifyRewardsById(const std::vector<Hint>& rewards);
/// Grants the merged rewards. They expire at `overdueTime`, in Unix seconds, or never when that is below 1.
void AddRewardsToBag(const std::vector<Hint>& rewards, bool notifyChange, int64_t overdueTime, std::string_view source);

/// Replaces the gifts among `rewards`, which are in the bag already, by their contents: spends them, opens them and, if
/// asked, grants what came out. The callback, which may be empty, is given those contents alone, inside this call.
std::vector<Hint> GetRewardsIfIncludeGiftsOpenRightNow(
    const std::vector<Hint>& rewards, bool giftRewardsAddToBag, bool notifyGiftRewardsAddToBag,
    const std::function<void(const std::vector<Hint>&)>& filterGiftRewardsCallBack, std::string_view source);
/// What a gift may hold, for a preview; nothing for an unknown gift.
std::optional<std::vector<RewardItem>> GetRewardsInGift(int giftId);
/// The pool that an entry of a gift names ("2001") or draws ("2001|70,2002|30").
int GetRewardGiftPoolId(std::string_view groupEntry);

}  // namespace RewardUtil
