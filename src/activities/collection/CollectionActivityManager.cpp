/*
 * Follows the pieces of the albums on top of the base activity: condition changes become saved
 * entries of unseen pieces, which are read and cleared as the player looks at them. Lookups choose
 * the album to show and find the step that owns a piece, and surplus pieces are swapped for coins
 * through the bag. Gift results and claims are passed on to analytics and the user-data sync.
 * OnRegistSuccess has to run first, as it loads the saved entries and starts listening for gifts.
 */
#include "activities/collection/CollectionActivityManager.h"

#include <algorithm>

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "save/CheckedNumber.h"
#include "services/analytics/Logger.h"

namespace {

// Compares addresses, so the detail must be the object that its activity owns; a copy would not
// count as the head.
bool IsHead(const ActivityDetail& detail) {
  const auto& details = detail.GetActivityData().Details;
  return !details.empty() && details.front().get() == &detail;
}

bool IsPiece(int itemId) {
  const DataItem* item = DataItem::Get(itemId);
  return item && item->type == EnumItemType::COLLECTION;
}

// Counts every rewarded step, the head included once it is claimed.
int RewardedCount(const ActivityData& activity) {
  return static_cast<int>(std::ranges::count_if(
      activity.Details, [](const auto& detail) { return detail->Status == RewardStatus::Rewarded; }));
}

}  // namespace

// The bus holds this object as a listener, so it has to be taken off before the object goes.
CollectionActivityManager::~CollectionActivityManager() { EventCenter::RemoveListeners(this); }

void CollectionActivityManager::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  unconfirmed_ = GetData<std::vector<CollectionProgressEntry>>(ProgressAddedButNotConfirmDetailsKey, {});
  // Counts that no play makes, as a damaged file holds them, leave the album's marks out.
  const std::string key = ConvertKey(ProgressAddedButNotConfirmDetailsKey);
  const auto sound = [&](const CollectionProgressEntry& entry) {
    return CheckedNumber::InRange(entry.Item1, key, 0, CheckedNumber::kMostId) &&
           CheckedNumber::InRange(entry.Item2, key, 0, CheckedNumber::kMostItems) &&
           CheckedNumber::InRange(entry.Item3, key, 0, CheckedNumber::kMostItems);
  };
  // One entry out of range drops the whole list. That costs only the marks for unseen pieces; the
  // pieces themselves are in the bag.
  if (!std::ranges::all_of(unconfirmed_, sound)) unconfirmed_.clear();
  // Removed before it is added, so that registering twice does not log each gift twice.
  EventCenter::RemoveListener(EventKeys::EventGiftOpenResult, this);
  EventCenter::AddListener(EventKeys::EventGiftOpenResult, this, &CollectionActivityManager::GotGiftOpenResults);
}

// Compares the step's count with the last one saved and records the difference as unseen pieces.
// With a target of 5, a step from 2 to 4 adds 2. The head is left out, as it stands for the whole
// album and not for a piece.
void CollectionActivityManager::OnActivityDetailConditionChange(ActivityDetail& detail, bool statusChanged) {
  AActivityBase::OnActivityDetailConditionChange(detail, statusChanged);
  EventCenter::Send(CollectionActivityEvent::DetailConditionChange, &detail, statusChanged);
  if (IsHead(detail)) return;
  const ActivityData* current = GetNearlyActivity();
  if (!current) current = GetLastActivity();
  if (!current || current->IsAllRewarded()) return;
  const auto* condition = detail.GetCondition<ItemCondition>();
  if (!condition) return;

  const std::string key = GetCollectionLastProgressValue(detail.DetailId);
  // A step without a saved count, or with one out of range, starts from 0, so its first piece
  // counts as new.
  const int last = GetNumber(key, 0, CheckedNumber::kMostItems).value_or(0);
  const int cur = condition->Cur();
  // Saved before the checks below, so the next change is measured from here even when this one
  // leaves no mark.
  SaveData(key, cur);
  // Pieces that come once the need was already met leave no mark: with a target of 5, going from 5
  // to 6 is only saved.
  if (last == cur || last >= condition->Target()) return;

  SetNeedClick(detail.GetActivityData().ActivityId, true);
  const int delta = cur - last;
  if (CollectionProgressEntry* entry = FindEntry(detail.DetailId)) {
    // Both offsets grow together but are cleared apart. After +1, an animation and then +2, Item2
    // is 3 and Item3 is 2.
    entry->Item2 += delta;
    entry->Item3 += delta;
  } else {
    unconfirmed_.push_back({detail.DetailId, delta, delta});
  }
  SaveEntries();
}

void CollectionActivityManager::OnActivityDetailRewarded(ActivityDetail& detail) {
  AActivityBase::OnActivityDetailRewarded(detail);
  UploadActivityDetailStatus(&detail);
  SetNeedClick(detail.GetActivityData().ActivityId, false);
  // The head has no piece of its own, so it is not logged as one; the sync and the click flag
  // above still apply to it.
  if (&detail == GetHeadDetail()) return;
  const DataItem* piece = GetDetailCollection(detail);
  Analysis::Logger::Log("collection_item",
                        {{"item", piece ? piece->id : 0}, {"progress", RewardedCount(detail.GetActivityData())}});
}

// Gives one value for each step of every album, keyed by the step's id as text, with the same 1
// and 0 that UploadActivityDetailStatus sends when a single step changes.
LocalData CollectionActivityManager::GetLocalData() {
  LocalData values;
  for (const auto& activity : ActivityDatas()) {
    for (const auto& detail : activity->Details) {
      const int flag = detail->Status == RewardStatus::Rewarded ? Rewarded : NotRewarded;
      values[std::to_string(detail->DetailId)] = {UserDataModule::AcStatus, flag, ValueReach{NotRewarded, Rewarded}};
    }
  }
  return values;
}

ActivityDetail* CollectionActivityManager::GetHeadDetail() const {
  const ActivityData* activity = GetNearlyActivity();
  if (!activity) activity = GetLastActivity();
  if (!activity || activity->Details.empty()) return nullptr;
  return activity->Details.front().get();
}

// A running album without any piece received does not hide the one before it: the last album stays
// on show until the new one's first piece arrives. Null means that there is nothing to show.
ActivityData* CollectionActivityManager::GetActivityDataToShow() const {
  if (!IsOpen()) return nullptr;
  const auto anyPiece = [](const ActivityData& activity) {
    return std::ranges::any_of(activity.Details, [](const auto& detail) { return MatchFunc(*detail); });
  };
  if (ActivityData* nearly = GetNearlyActivity(); nearly && nearly->IsRunning() && anyPiece(*nearly)) return nearly;
  if (ActivityData* last = GetLastActivity(); last && anyPiece(*last)) return last;
  return nullptr;
}

const DataItem* CollectionActivityManager::GetDetailCollection(const ActivityDetail& detail) {
  for (const Hint reward : detail.GetRewardInfo().Rewards()) {
    const DataItem* item = DataItem::Get(reward.Id);
    if (item && item->type == EnumItemType::COLLECTION) return item;
  }
  return nullptr;
}

std::vector<Hint> CollectionActivityManager::GetRewardsExceptCollectionToShow(const ActivityDetail& detail) {
  std::vector<Hint> shown;
  for (const Hint reward : detail.GetRewardInfo().Rewards())
    if (!IsPiece(reward.Id)) shown.push_back(reward);
  return shown;
}

// Each group_encourage entry reads as a count, a bar and a text id. With 3 pieces held,
// "3|some_key" yields "some_key". The count must match exactly. An entry without a bar is passed
// over silently, one whose count is not a number is logged, and the search goes on after both.
std::optional<std::string> CollectionActivityManager::GetCollectionEncourageKey(int itemId) {
  const auto& rows = DataCollection::GetList();
  const auto found = std::ranges::find_if(rows, [&](const DataCollection* one) { return one->item_id == itemId; });
  if (found == rows.end()) return std::nullopt;
  const DataCollection* row = *found;
  const int held = BagManager::Instance().GetItemNum(itemId);
  for (const std::string& entry : row->group_encourage) {
    const auto bar = entry.find('|');
    if (bar == std::string::npos) continue;
    const auto count = Text::ParseInt(Text::Trim(std::string_view(entry).substr(0, bar)));
    if (!count) {
      Logging::Error("The collection row {0} has an encouragement \"{1}\" without a count", row->id, entry);
      continue;
    }
    if (*count == held) return entry.substr(bar + 1);
  }
  return std::nullopt;
}

// Searches the steps of all albums, not just the running one, and returns the first that asks for
// the item. CheckRewardExchange needs this to judge a piece by its own album.
ActivityDetail* CollectionActivityManager::GetActivityDetailByItemId(int itemId) const {
  for (const auto& activity : ActivityDatas()) {
    for (const auto& detail : activity->Details) {
      const auto* condition = detail->GetCondition<ItemCondition>();
      if (condition && condition->ItemId() == itemId) return detail.get();
    }
  }
  return nullptr;
}

// Returns true only when pieces were changed; on every false the reward is as it came in. An item
// that is not a piece, or that no step asks for, is left alone.
bool CollectionActivityManager::CheckRewardExchange(Hint& reward, int leftCount) {
  const DataItem* piece = DataItem::Get(reward.Id);
  if (!piece || piece->type != EnumItemType::COLLECTION) return false;
  const ActivityDetail* detail = GetActivityDetailByItemId(reward.Id);
  if (!detail) return false;
  const auto* condition = detail->GetCondition<ItemCondition>();
  BagManager& bag = BagManager::Instance();
  // Judged by the album that owns the piece, whatever album runs now: one whose run has ended needs none. The albums
  // come round again, so that is a run no longer under way.
  const ActivityData& album = detail->GetActivityData();
  // With 7 held, 1 shown later and a target of 5, the surplus is 7 - 1 - 5 = 1. For an album that
  // is not running the whole reward goes, whatever is held.
  const int surplus = album.IsOver() || !album.IsRunning() || !condition
                          ? reward.Num
                          : bag.GetItemNum(reward.Id) - leftCount - condition->Target();
  if (surplus < 1) return false;
  // The pieces are taken before the coins are given, so a refused payment leaves both the bag and
  // the reward unchanged.
  if (!bag.CostItem(reward.Id, surplus, true, true, kExchangeSource)) return false;
  // The reward now names coins, so the price comes from the piece looked up at the start: 2 pieces
  // at a coin_price of 50 become 100 coins.
  reward = Hint{ItemId::Coin, surplus * piece->coin_price};
  bag.AddItem(ItemId::Coin, reward.Num, false, kExchangeSource);
  return true;
}

// The pointer leads into unconfirmed_ and is good only until an entry is added or removed. Null
// means that the step has no unseen pieces.
CollectionProgressEntry* CollectionActivityManager::FindEntry(int detailId) {
  const auto entry = std::ranges::find(unconfirmed_, detailId, &CollectionProgressEntry::Item1);
  return entry == unconfirmed_.end() ? nullptr : &*entry;
}

const CollectionProgressEntry* CollectionActivityManager::FindEntry(int detailId) const {
  const auto entry = std::ranges::find(unconfirmed_, detailId, &CollectionProgressEntry::Item1);
  return entry == unconfirmed_.end() ? nullptr : &*entry;
}

bool CollectionActivityManager::IsCollectionDetailWaitClick(int detailId) const { return FindEntry(detailId); }

// Clears the part still to be animated and keeps the entry, so the step goes on waiting for its
// click and its new offset stays.
void CollectionActivityManager::OnCollectionDetailProgressed(int detailId) {
  CollectionProgressEntry* entry = FindEntry(detailId);
  if (!entry) return;
  entry->Item3 = 0;
  SaveEntries();
}

// Removes the entry whole, which ends the waiting and sets both offsets back to 0. The list is
// saved only if something was removed.
void CollectionActivityManager::OnCollectionDetailClickedCaseWaitClick(int detailId) {
  const auto removed = std::erase_if(unconfirmed_, [&](const auto& entry) { return entry.Item1 == detailId; });
  if (removed) SaveEntries();
}

int CollectionActivityManager::GetCollectionDetailNewOffset(int detailId) const {
  const CollectionProgressEntry* entry = FindEntry(detailId);
  return entry ? entry->Item2 : 0;
}

int CollectionActivityManager::GetCollectionProgressValueOffset(int detailId) const {
  const CollectionProgressEntry* entry = FindEntry(detailId);
  return entry ? entry->Item3 : 0;
}

// Each step has its own key: detail 12 is saved under "ProgressLastValueKey_12". A different
// format would lose the saved counts and mark old pieces as new.
std::string CollectionActivityManager::GetCollectionLastProgressValue(int detailId) {
  return fmt::format("{0}_{1}", ProgressLastValueKey, detailId);
}

bool CollectionActivityManager::MatchFunc(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<ItemCondition>();
  return condition && BagManager::Instance().GetItemAdded(condition->ItemId());
}

// An event whose parameters have other types is ignored. The logged "num" is what the bag holds at
// this moment, not the amount in the gift.
void CollectionActivityManager::GotGiftOpenResults(const EventObj& event) {
  const auto* giftId = event.Param1.If<int>();
  const auto* contents = event.Param2.If<std::vector<Hint>>();
  if (!giftId || !contents) return;
  for (const Hint& entry : *contents) {
    if (!IsPiece(entry.Id)) continue;
    Analysis::Logger::Log(
        "collection_debris",
        {{"item", entry.Id}, {"num", BagManager::Instance().GetItemNum(entry.Id)}, {"gift", *giftId}});
  }
}

// Sends the claim state of one step, as the same flag that GetLocalData reports for all of them; a
// null detail sends nothing.
void CollectionActivityManager::UploadActivityDetailStatus(const ActivityDetail* detail) {
  if (!detail) return;
  EventCenter::Send(
      EventKeys::EventUploadUserData2Server, UserDataModule::AcStatus,
      UserDataTexts{{std::to_string(detail->DetailId), detail->Status == RewardStatus::Rewarded ? "1" : "0"}});
}

// Each album needs its own case here; an id that is not listed has no rules page, and the caller
// gets an empty result.
std::optional<std::string> CollectionActivityViewManager::GetCollectionTipUrl(int activityId) {
  switch (activityId) {
    case NewActivityId::ID_COLLECTION_LASVEGAS:
      return "UIPrefab/Elements/Collection/LasVegas/CollectionLasVegasTipInner";
    case NewActivityId::ID_COLLECTION_DANUBE:
      return "UIPrefab/Elements/Collection/Danube/CollectionDanubeTipInner";
    case NewActivityId::ID_COLLECTION_RIO:
      return "UIPrefab/Elements/Collection/Rio/CollectionRioTipInner";
    default:
      return std::nullopt;
  }
}
