/*
 * Turns configured reward texts into items, draws what is given, merges it and grants it through
 * `BagManager`. Text goes through `ParseRewardItems`, then `DrawRewards` settles what the player
 * gets, and `AddRewardsToBag` merges by id before it touches the bag. Gifts that are already in
 * the bag are spent first, opened after, and their contents granted only on request. Nothing here
 * keeps state between calls.
 */
#include "economy/bag/RewardUtil.h"

#include <algorithm>

#include "config/tables/ItemTables.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/GiftOpenManager.h"
#include "platform/Text.h"

namespace {

std::vector<Hint> SpendAndOpen(const DataItem& gift, int count, std::string_view source) {
  std::vector<Hint> contents;
  // The gifts are paid for before any is opened, so a failed cost gives an empty list and no
  // contents.
  if (!BagManager::Instance().CostItem(gift.id, count, true, true, source)) return contents;
  for (int i = 0; i < count; ++i) {
    if (const auto opened = GiftOpenManager::Instance().OpenGift(gift.gift_id)) {
      std::ranges::copy(*opened, std::back_inserter(contents));
    }
  }
  return contents;
}

}  // namespace

namespace RewardUtil {

std::vector<RewardItem> ParseRewardItems(const std::vector<std::string>& entries) {
  std::vector<RewardItem> items;
  for (const std::string& entry : entries) {
    if (!entry.empty()) items.push_back(RewardItem::Parse(entry));
  }
  return items;
}

std::vector<RewardItem> ParseRewardItems(std::string_view text) { return ParseRewardItems(Text::Split(text, ';')); }

std::vector<Hint> DrawRewards(const std::vector<RewardItem>& items) {
  std::vector<Hint> rewards;
  std::vector<Hint> candidates;
  std::vector<int> weights;
  for (const RewardItem& item : items) {
    if (item.IsFixed()) {
      rewards.push_back(item);
    } else {
      candidates.push_back(item);
      weights.push_back(item.Weight);
    }
  }
  // `candidates` and `weights` grow together, so an index drawn from one fits the other. Without
  // candidates there is nothing to index.
  if (!candidates.empty()) rewards.push_back(candidates[Tools::GetRandomIndexByWeight(weights)]);
  return rewards;
}

std::vector<Hint> ClassifyRewardsById(const std::vector<Hint>& rewards) {
  std::vector<Hint> merged;
  for (const Hint& reward : rewards) {
    const auto same = std::ranges::find(merged, reward.Id, &Hint::Id);
    if (same == merged.end()) {
      merged.push_back(reward);
    } else {
      // Ids 1, 2, 1 with counts 5, 1, 3 become 1 with 8 and 2 with 1.
      same->Num += reward.Num;
    }
  }
  return merged;
}

void AddRewardsToBag(const std::vector<Hint>& rewards, bool notifyChange, int64_t overdueTime,
                     std::string_view source) {
  std::vector<Hint> real = rewards;
  // This has to come before the merge, where a negative count would eat into a real one of the
  // same id.
  std::erase_if(real, [](const Hint& reward) { return reward.Num < 0; });  // these are only for show
  auto& bag = BagManager::Instance();
  for (const Hint& reward : ClassifyRewardsById(real)) {
    if (overdueTime < 1) {
      bag.AddItem(reward.Id, reward.Num, notifyChange, source);
    } else {
      bag.AddOverdueItem(reward.Id, reward.Num, overdueTime, notifyChange, source);
    }
  }
}

std::vector<Hint> GetRewardsIfIncludeGiftsOpenRightNow(
    const std::vector<Hint>& rewards, bool giftRewardsAddToBag, bool notifyGiftRewardsAddToBag,
    const std::function<void(const std::vector<Hint>&)>& filterGiftRewardsCallBack, std::string_view source) {
  if (rewards.empty()) return {};
  std::vector<Hint> result;
  std::vector<Hint> giftContents;
  for (const Hint& reward : rewards) {
    const DataItem* item = DataItem::Get(reward.Id);
    // An id without a table row is passed through unchanged, like an ordinary item.
    if (!item || item->type != EnumItemType::GIFT) {
      result.push_back(reward);
      continue;
    }
    // The contents take the gift's place in the order and are not looked through for further
    // gifts. A gift that could not be spent drops out of the result.
    for (const Hint& content : SpendAndOpen(*item, reward.Num, source)) {
      result.push_back(content);
      giftContents.push_back(content);
    }
  }
  if (giftRewardsAddToBag) AddRewardsToBag(giftContents, notifyGiftRewardsAddToBag, 0, source);
  if (filterGiftRewardsCallBack) filterGiftRewardsCallBack(giftContents);
  return result;
}

std::optional<std::vector<RewardItem>> GetRewardsInGift(int giftId) {
  const DataGift_Group* gift = DataGift_Group::Get(giftId);
  if (!gift) return std::nullopt;
  std::vector<RewardItem> items;
  for (const std::string& entry : gift->group) {
    // An entry with several choices is drawn anew here, so two previews of one gift may differ. An
    // unknown pool adds nothing.
    if (const DataGift_Item* pool = DataGift_Item::Get(GetRewardGiftPoolId(entry))) {
      std::ranges::copy(ParseRewardItems(pool->group), std::back_inserter(items));
    }
  }
  return items;
}

int GetRewardGiftPoolId(std::string_view groupEntry) {
  if (const auto poolId = Text::ParseInt(groupEntry)) return *poolId;
  std::vector<int> poolIds;
  std::vector<int> weights;
  for (const std::string& choice : Text::Split(groupEntry, ',')) {
    const auto fields = Text::Split(choice, '|');
    const auto poolId = Text::ParseInt(fields.front());
    const auto weight = fields.size() > 1 ? Text::ParseInt(fields[1]) : std::nullopt;
    // A malformed choice keeps its slot with pool 0 and weight 0, so that both lists stay in step.
    // "2001|70,2002|30" gives pools 2001 and 2002 with weights 70 and 30.
    poolIds.push_back(poolId && weight ? *poolId : 0);
    weights.push_back(poolId && weight ? *weight : 0);
  }
  return poolIds[Tools::GetRandomIndexByWeight(weights)];
}

}  // namespace RewardUtil
