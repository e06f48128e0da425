/*
 * Keeps the player's countable belongings in two maps of entries, plain and time-limited, and
 * stores an item's list again when it changes. A grant appends an entry, a cost takes from the
 * back of the list, and counts are summed on demand. Each of these changes ends in Announce, which
 * sends the count event and, for synced items, the upload. Until Init has finished, grants are
 * stored but not uploaded. A timer announces entries that expire, and counts patched in from the
 * server replace the local ones.
 */
#include "economy/bag/BagManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "config/GameSettingManager.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/IdGenerator.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "platform/Text.h"
#include "save/CheckedNumber.h"
#include "save/DAssets.h"
#include "services/analytics/events/ActionUploadHelpers.h"

namespace {

constexpr auto kOverdueInterval = 1s;
constexpr const char* kOverdueTimer = "BagManagerOverdueTimer";

// Synced with the backend, as is every item of a type that IsSyncedType accepts.
constexpr std::array kServerSyncItems = {ItemId::Coin,      ItemId::Diamond, ItemId::Inspiration, ItemId::Crown,
                                         ItemId::Magnifier, ItemId::Rocket,  ItemId::PaperPlane};

bool IsSyncedType(int type) {
  return type == EnumItemType::COLLECTION || type == EnumItemType::Head || type == EnumItemType::HeadFrame;
}

bool IsSynced(const DataItem& item) {
  return IsSyncedType(item.type) || std::ranges::count(kServerSyncItems, item.id) > 0;
}

// Only collections belong to BagProgress; an id without a table row falls to BagAsset.
UserDataModule SyncModuleOf(int id) {
  const DataItem* item = DataItem::Get(id);
  return item && item->type == EnumItemType::COLLECTION ? UserDataModule::BagProgress : UserDataModule::BagAsset;
}

template <class Entry>
constexpr bool kIsTimeLimited = std::is_same_v<Entry, OverdueItemInfo>;

// The two kinds have separate keys, so item 7 can have both BagItemInfo.7 and
// BagOverdueItemInfo.7.
template <class Entry>
std::string EntriesKey(int id) {
  return kIsTimeLimited<Entry> ? fmt::format("BagOverdueItemInfo.{0}", id) : fmt::format("BagItemInfo.{0}", id);
}
std::string AddedKey(int id) { return fmt::format("BagItemAdded.{0}", id); }
std::string UsedKey(int id) { return fmt::format("BagItemUsed.{0}", id); }

// A negative count is stored as 0, because a negative Num would make Take raise the amount still
// wanted.
ItemInfo NewEntry(int id, int num) {
  return {IdGenerator::GetInstanceId(), id, std::max(0, num), Clock::UnixSeconds()};
}

// Lets Take run the same loop over both kinds of entry.
bool HasExpired(const ItemInfo&) { return false; }
bool HasExpired(const OverdueItemInfo& entry) { return entry.IsOverdue(); }

// The span points into the shelf's own vector, so use it before that item's entries change.
template <class Entry>
std::span<const Entry> EntriesOf(const std::map<int, std::vector<Entry>>& shelf, int id) {
  const auto entries = shelf.find(id);
  return entries == shelf.end() ? std::span<const Entry>() : entries->second;
}

/// What a backup may hold of an item: far more than any run of play gathers, and well within the sums of counts.
constexpr ValueReach kOwnedReach{0, CheckedNumber::kMostItems};

// Sums are made in 64 bits and capped here: two entries of 2,000,000,000 count as 2,147,483,647
// instead of overflowing.
int Saturated(int64_t count) { return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max())); }

}  // namespace

void BagManager::Init() {
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &BagManager::OnPatchUserData);
  for (const DataItem* item : DataItem::GetList()) {
    Load(itemInfos_, item->id);
    Load(overdueItemInfos_, item->id);
  }
  // Must follow the loading, since it starts no timer while the time-limited shelf is empty.
  TryStartOverdueCheck();
  // Set last, because DispatchExtraEvents and TryAddNewUserFirstCoin do nothing until it is true.
  inited_ = true;
}

// Granting and spending

void BagManager::AddItem(int id, int num, bool notifyChange, std::string_view source) {
  Append(itemInfos_, NewEntry(id, num));
  TryMarkAsAddedItem(id);
  // Comes after the entry is stored, so a listener that asks for the count gets the new one.
  Announce(id, num, ItemNumChangeReason::Add, notifyChange);
  ItemActionUploadHelper::ReportItemChange(id, num, ItemNumChangeReason::Add, source);
}

void BagManager::AddOverdueItem(int id, int num, int64_t overdueTime, bool notifyChange, std::string_view source) {
  if (overdueTime < 1) throw std::invalid_argument("时限格式不正确，正常添加道具请使用AddItem");
  Append(overdueItemInfos_, OverdueItemInfo{NewEntry(id, num), overdueTime});
  TryMarkAsAddedItem(id);
  // Init starts no timer for a bag without time-limited entries, so the first such grant has to.
  TryStartOverdueCheck();
  Announce(id, num, ItemNumChangeReason::Add, notifyChange);
  ItemActionUploadHelper::ReportItemChange(id, num, ItemNumChangeReason::Add, source);
}

bool BagManager::CostItem(int id, int num, bool firstOverdue, bool notifyChange, std::string_view source) {
  if (num < 0 || GetItemNum(id, firstOverdue) < num) return false;
  // With 3 time-limited and 5 plain, a cost of 4 takes the 3 here, and the remaining 1 comes from
  // the plain entries.
  const int remaining = firstOverdue ? Take(overdueItemInfos_, id, num) : num;
  Take(itemInfos_, id, remaining);
  // A cost of 0 succeeds and is announced, but leaves the used count unwritten.
  if (num > 0) SaveData(UsedKey(id), Saturated(int64_t{GetItemUsedNum(id)} + num));
  Announce(id, num, ItemNumChangeReason::Cost, notifyChange);
  ItemActionUploadHelper::ReportItemChange(id, num, ItemNumChangeReason::Cost, source);
  return true;
}

// Leaves the used count and the added mark alone, so GetItemAdded stays true for an item that was
// granted before.
void BagManager::ClearItem(int id, bool notifyChange) {
  Remove(itemInfos_, id);
  Remove(overdueItemInfos_, id);
  Announce(id, 0, ItemNumChangeReason::Clear, notifyChange);
}

int BagManager::TryAddNewUserFirstCoin() {
  auto& assets = DAssets::Instance();
  if (!inited_ || assets.IsFirstCoinAdded()) return 0;
  const auto& remote = QvConfigManager::Instance();
  const int coins = remote.NewCurrencyUser() ? remote.GetFirstCoin() : GameSettingManager::Instance().GetFirstCoin();
  AddItem(ItemId::Coin, coins, true);
  // Kept in DAssets and not with the entries, so clearing the coins does not bring the grant back.
  assets.SetIsFirstCoinAdded(true);
  return std::max(coins, 0);
}

// Counting

int BagManager::GetItemNum(int id, bool includeOverdue, bool includeAlreadyOverdue) const {
  int64_t count = 0;
  for (const ItemInfo& entry : EntriesOf(itemInfos_, id)) count += entry.Num;
  if (includeOverdue) {
    for (const OverdueItemInfo& entry : EntriesOf(overdueItemInfos_, id)) {
      if (includeAlreadyOverdue || !entry.IsOverdue()) count += entry.Num;
    }
  }
  return Saturated(count);
}

std::vector<OverdueItemInfo> BagManager::GetItemInfos(int id, bool includeOverdue) const {
  std::vector<OverdueItemInfo> entries;
  if (includeOverdue) std::ranges::copy(EntriesOf(overdueItemInfos_, id), std::back_inserter(entries));
  // Only the base part is given, so OverdueTime keeps its 0, which IsOverdue reads as never.
  for (const ItemInfo& plain : EntriesOf(itemInfos_, id)) entries.push_back({plain});
  return entries;
}

std::vector<OverdueItemInfo> BagManager::GetItemInfosByType(int type, bool includeOverdue) const {
  std::vector<OverdueItemInfo> entries;
  for (const DataItem* item : DataItem::GetList()) {
    if (item->type == type) std::ranges::copy(GetItemInfos(item->id, includeOverdue), std::back_inserter(entries));
  }
  return entries;
}

bool BagManager::GetItemAdded(int id) const { return GetData(AddedKey(id), false); }

void BagManager::TryMarkAsAddedItem(int id) {
  if (!GetItemAdded(id)) SaveData(AddedKey(id), true);
}

int BagManager::GetItemUsedNum(int id) const { return GetData(UsedKey(id), 0); }

// The stored entries

template <class Entry>
void BagManager::Load(Shelf<Entry>& shelf, int id) {
  // An id with nothing stored gets no key, which keeps the time-limited shelf empty, and its timer
  // off, for a player without such entries.
  auto entries = GetData(EntriesKey<Entry>(id), std::optional<std::vector<Entry>>());
  if (entries) shelf[id] = std::move(*entries);
}

// The whole list is saved under one key, so earlier entries must be in the shelf first, or the
// save would overwrite them.
template <class Entry>
void BagManager::Append(Shelf<Entry>& shelf, const Entry& entry) {
  // Init loads only the items of the table, and an upgrade of old saves grants ahead of it.
  if (!shelf.contains(entry.Id)) Load(shelf, entry.Id);
  auto& entries = shelf[entry.Id];
  entries.push_back(entry);
  SaveData(EntriesKey<Entry>(entry.Id), entries);
}

// Walks back from the newest entry. An emptied entry is erased, and the iterator that erase
// returns is stepped back to the next older one. Wanting 6 from entries of 3 and 5 erases the 5,
// then leaves the 3 at 2.
template <class Entry>
int BagManager::Take(Shelf<Entry>& shelf, int id, int wanted) {
  // Without this check, operator[] would add an empty list and it would be saved.
  if (!shelf.contains(id)) return wanted;
  auto& entries = shelf[id];
  for (auto entry = entries.end(); wanted > 0 && entry != entries.begin();) {
    --entry;
    // Expired entries are passed over but stay stored, matching the count that CostItem checked.
    if (HasExpired(*entry)) continue;
    const int taken = std::min(wanted, entry->Num);
    wanted -= taken;
    entry->Num -= taken;
    if (entry->Num == 0) entry = entries.erase(entry);
  }
  SaveData(EntriesKey<Entry>(id), entries);
  return wanted;
}

// Drops the key as well as the entries, so the time-limited shelf can become empty and
// OverdueCheck can end its timer.
template <class Entry>
void BagManager::Remove(Shelf<Entry>& shelf, int id) {
  shelf.erase(id);
  ClearData(EntriesKey<Entry>(id));
}

// Events

void BagManager::Announce(int id, int amount, ItemNumChangeReason reason, bool notifyChange) {
  // With notifyChange false this event is held back, but the upload of a synced item still goes
  // out below.
  if (notifyChange) EventCenter::Send(EventKeys::EventItemNumChange, id, amount, reason);
  DispatchExtraEvents(id, notifyChange);
}

void BagManager::DispatchExtraEvents(int id, bool notifyChange) {
  const DataItem* item = inited_ ? DataItem::Get(id) : nullptr;
  if (!item) return;
  if (notifyChange && id == ItemId::Coin) EventCenter::Send(EventKeys::EventAssetsCoinNumChange, GetItemNum(id));
  if (notifyChange && id == ItemId::Diamond) EventCenter::Send(EventKeys::EeventUserDiamondChange);
  // Uploads the new total, not the change.
  if (IsSynced(*item)) {
    EventCenter::Send(EventKeys::EventUploadUserData2Server, SyncModuleOf(id),
                      UserDataTexts{{std::to_string(id), std::to_string(GetItemNum(id))}});
  }
}

// Expiry

void BagManager::TryStartOverdueCheck() {
  if (overdueItemInfos_.empty()) return;
  TimerManager::Instance().AddIntervalDetectorListener(this, kOverdueTimer, kOverdueInterval,
                                                       [this] { OverdueCheck(); });
}

void BagManager::OverdueCheck() {
  // Gathered first, because a listener may change the bag.
  std::set<int> expiredItems;
  for (const auto& [id, entries] : overdueItemInfos_) {
    for (const OverdueItemInfo& entry : entries) {
      // The insert succeeds only the first time an instance id is seen, so an expired entry that
      // stays in the bag is not announced at every tick.
      if (entry.IsOverdue() && announcedExpiries_.insert(entry.InstanceId).second) expiredItems.insert(id);
    }
  }
  // Entries of one item that expire in the same check share one event, whose count already leaves
  // them out.
  for (const int id : expiredItems) Announce(id, GetItemNum(id), ItemNumChangeReason::Overdue, true);
  // Take can leave an empty list under its key, so the shelf gets empty only through ClearItem.
  if (overdueItemInfos_.empty()) TimerManager::Instance().RemoveIntervalDetectorListener(kOverdueTimer);
}

// User-data sync

std::vector<int> BagManager::GetServerSyncItemId() const {
  std::vector<int> ids(kServerSyncItems.begin(), kServerSyncItems.end());
  for (const DataItem* item : DataItem::GetList()) {
    if (IsSyncedType(item->type)) ids.push_back(item->id);
  }
  return ids;
}

// Keys are ids as text, the form that OnPatchUserData parses back.
LocalData BagManager::GetLocalData() {
  LocalData data;
  for (const int id : GetServerSyncItemId()) data[std::to_string(id)] = {SyncModuleOf(id), GetItemNum(id), kOwnedReach};
  return data;
}

// The server's count replaces both kinds of entry: 3 time-limited and 5 plain, patched to 6,
// become one plain entry of 6. A pair that does not parse is skipped and the rest still apply.
void BagManager::OnPatchUserData(const EventObj& event) {
  const auto module = event.Param1.As<UserDataModule>();
  if (module != UserDataModule::BagAsset && module != UserDataModule::BagProgress) return;
  for (const auto& [idText, countText] : event.Param2.As<UserDataTexts>()) {
    const auto id = Text::ParseInt(idText);
    const auto count = Text::ParseInt(countText);
    if (!id || !count) {
      Logging::Error("The server's count '{}' of item '{}' is ignored", countText, idText);
      continue;
    }
    // Silent, so listeners to the item count see only the grant that follows and no passing Clear.
    ClearItem(*id, false);
    AddItem(*id, *count, true);
  }
}
