/*
 * Opens a gift by drawing from each pool in its list, letting the registered modifiers change each
 * draw, and gathering the results into one list that is both sent as an event and returned. A
 * running activity can replace the pool list with its own.
 */
#include "economy/bag/GiftOpenManager.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/RewardUtil.h"

namespace {

// The `type` of a pool. Only the first has a draw.
enum class GiftPoolHandleType { TYPE_HANDLE_01 = 1, TYPE_HANDLE_02 = 2 };

std::string OpenCountKey(int giftId) { return fmt::format("GiftOpenNum.{0}", giftId); }

// The first activity in the gift's order that is open and running decides; with none, the gift's
// own list holds. The reference points into the table row.
const std::vector<std::string>& CurrentEntries(const DataGift_Group& gift) {
  for (const auto& [activityId, entries] : gift.activity_group) {
    const ActivityData* activity = NewActivityManager::Instance().GetActivityData(activityId);
    if (activity && activity->Manager().IsOpen() && activity->IsRunning()) return entries;
  }
  return gift.group;
}

std::vector<Hint> DrawFromPool(int poolId) {
  const DataGift_Item* pool = DataGift_Item::Get(poolId);
  if (!pool || GiftPoolHandleType{pool->type} != GiftPoolHandleType::TYPE_HANDLE_01) {
    Logging::Error("Gift pool {} is missing or of a type that cannot be drawn from", poolId);
    // An empty draw lets OpenGift go on with the other pools.
    return {};
  }
  return RewardUtil::DrawRewards(RewardUtil::ParseRewardItems(pool->group));
}

}  // namespace

void GiftOpenManager::Init() {
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->GiftOpenModifier) AddModifier(feature->GiftOpenModifier());
}

std::optional<std::vector<Hint>> GiftOpenManager::OpenGift(int giftId) {
  const DataGift_Group* gift = DataGift_Group::Get(giftId);
  if (!gift) return std::nullopt;
  std::vector<Hint> contents;
  for (const std::string& entry : CurrentEntries(*gift)) {
    std::vector<Hint> drawn = DrawFromPool(RewardUtil::GetRewardGiftPoolId(entry));
    if (!drawn.empty()) ApplyModifiers(giftId, drawn);
    std::ranges::copy(drawn, std::back_inserter(contents));
    // Stored after the modifiers run, so in the first opening of a gift with two pools they find a
    // count of 0, then 1. A pool that gave nothing counts too.
    SaveData(OpenCountKey(giftId), GetGiftOpenCount(giftId) + 1);
  }
  EventCenter::Send(EventKeys::EventGiftOpenResult, giftId, contents);
  return contents;
}

std::optional<std::vector<Hint>> GiftOpenManager::OpenGiftItem(const ItemInfo& entry) {
  const DataItem* item = DataItem::Get(entry.Id);
  return item && item->type == EnumItemType::GIFT ? OpenGift(item->gift_id) : std::nullopt;
}

int GiftOpenManager::GetGiftOpenCount(int giftId) const { return GetData(OpenCountKey(giftId), 0); }

// Each modifier sees the rewards as the earlier ones left them.
void GiftOpenManager::ApplyModifiers(int giftId, std::vector<Hint>& rewards) {
  for (const auto& modifier : giftOpenModifiers_) {
    if (modifier->NeedModify(giftId, rewards)) modifier->Modify(rewards);
  }
}
