#pragma once

#include <map>
#include <set>

#include "config/ItemId.h"
#include "economy/bag/ItemInfo.h"
#include "save/ADataPersistance.h"
#include "save/LocalDataModule.h"

struct EventObj;

/// Why `EventItemNumChange` was sent. The event carries (item id, amount, reason), the amount being what was granted,
/// what was spent, 0 for `Clear`, and the new count for `Overdue`.
enum class ItemNumChangeReason { Add = 0, Cost = 1, Clear = 2, Overdue = 3 };

/// Everything the player owns that has a count, by item id.
///
/// Every change is saved at once and, for a synced item, queued for upload. With `notifyChange` it is also announced,
/// so pass false when an animation will bring the counters up to date. `source` labels the change for analytics.
class BagManager : public ADataPersistanceSingleton<BagManager>, public ILocalDataModule {
 public:
  static constexpr std::string_view kNoSource = "undefined";

  BagManager() : ADataPersistanceSingleton("BagManager") {}

  /// Loads the bag. Once, at start-up, after the tables.
  void Init();
  bool Inited() const { return inited_; }

  // Granting and spending

  void AddItem(int id, int num, bool notifyChange, std::string_view source = kNoSource);
  /// Grants items that expire at `overdueTime`, in Unix seconds. Throws `std::invalid_argument` for a time below 1.
  void AddOverdueItem(int id, int num, int64_t overdueTime, bool notifyChange, std::string_view source = kNoSource);
  /// Spends the newest entries first: with `firstOverdue` the time-limited ones ahead of the plain ones, without it
  /// plain ones only. False, with nothing changed, when those are too few or `num` is negative.
  bool CostItem(int id, int num, bool firstOverdue, bool notifyChange, std::string_view source = kNoSource);
  void ClearItem(int id, bool notifyChange);
  /// Grants a new player's coins, once in the life of the installation; gives how many it granted.
  int TryAddNewUserFirstCoin();

  // Counting

  /// By default what the player can spend: the plain entries and the time-limited ones that have not expired.
  int GetItemNum(int id, bool includeOverdue = true, bool includeAlreadyOverdue = false) const;
  /// The time-limited entries if asked for, expired or not, and then the plain ones, whose `OverdueTime` is 0.
  std::vector<OverdueItemInfo> GetItemInfos(int id, bool includeOverdue) const;
  /// The same for all items of an `EnumItemType`, in table order.
  std::vector<OverdueItemInfo> GetItemInfosByType(int type, bool includeOverdue) const;
  /// Whether the item was ever granted.
  bool GetItemAdded(int id) const;
  void TryMarkAsAddedItem(int id);
  /// How many were ever spent.
  int GetItemUsedNum(int id) const;

  // User-data sync

  std::vector<int> GetServerSyncItemId() const;
  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;

 private:
  /// The entries of one kind by item id, mirroring what is stored.
  template <class Entry>
  using Shelf = std::map<int, std::vector<Entry>>;

  template <class Entry>
  void Load(Shelf<Entry>& shelf, int id);
  template <class Entry>
  void Append(Shelf<Entry>& shelf, const Entry& entry);
  /// Returns how many are still to be taken.
  template <class Entry>
  int Take(Shelf<Entry>& shelf, int id, int wanted);
  template <class Entry>
  void Remove(Shelf<Entry>& shelf, int id);

  void Announce(int id, int amount, ItemNumChangeReason reason, bool notifyChange);
  void DispatchExtraEvents(int id, bool notifyChange);
  void TryStartOverdueCheck();
  void OverdueCheck();
  void OnPatchUserData(const EventObj& event);

  Shelf<ItemInfo> itemInfos_;
  Shelf<OverdueItemInfo> overdueItemInfos_;
  std::set<int64_t> announcedExpiries_;  // instance ids; not stored, so each run announces an expiry once
  bool inited_ = false;
};
