#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/modules/ItemGroup.h"
#include "platform/OrderedMap.h"

/// A request to show an item. One that waits for its asset travels with the load and comes back with it.
struct ShowItemInfo {
  int SerialId = 0;
  int ItemId = 0;
  std::string ItemAssetName;
  std::string ItemGroupName;
  std::any UserData;
};

/// Shows and hides items by id, reusing their instances through their groups' pools. Misuse throws std::logic_error.
class ItemManager : public Singleton<ItemManager> {
 public:
  /// The duration is that of the load; 0 for an instance from the pool.
  Signal<IItem&, Seconds, const std::any&> ShowItemSuccess;
  /// With the error's text. While nobody listens, the error goes to the caller instead.
  Signal<const ShowItemInfo&, const std::string&> ShowItemFailure;
  /// With the load's progress, from 0 to 1.
  Signal<const ShowItemInfo&, float> ShowItemUpdate;
  /// With the dependency's name, the number loaded and their total.
  Signal<const ShowItemInfo&, const std::string&, int, int> ShowItemDependencyAsset;
  /// With the item's id and asset name.
  Signal<int, const std::string&, ItemGroup&, const std::any&> HideItemComplete;

  void SetItemHelper(std::shared_ptr<IItemHelper> helper);
  /// `loader` starts the load for a request that found no free instance, and reports to the three callbacks below.
  void SetAssetLoader(std::function<void(const ShowItemInfo&)> loader) { loader_ = std::move(loader); }
  void LoadAssetSuccessCallback(const ShowItemInfo& info, const ItemHandle& asset, Seconds duration);
  void LoadAssetUpdateCallback(const ShowItemInfo& info, float progress) { ShowItemUpdate(info, progress); }
  void LoadAssetDependencyAssetCallback(const ShowItemInfo& info, const std::string& dependency, int loaded,
                                        int total) {
    ShowItemDependencyAsset(info, dependency, loaded, total);
  }

  /// False when the name is taken.
  bool AddItemGroup(const std::string& name, ItemGroup::PoolSettings settings = {});
  int ItemGroupCount() const { return static_cast<int>(groups_.size()); }
  bool HasItemGroup(const std::string& name) const { return GetItemGroup(name) != nullptr; }
  ItemGroup* GetItemGroup(const std::string& name) const;
  std::vector<ItemGroup*> GetAllItemGroups() const;

  int ItemCount() const { return static_cast<int>(items_.size()); }
  std::vector<IItem*> GetAllLoadedItems() const;
  IItem* GetItem(int id) const;
  IItem* GetItem(const std::string& assetName) const;
  std::vector<IItem*> GetItems(const std::string& assetName) const;
  bool HasItem(int id) const { return items_.contains(id); }
  bool HasItem(const std::string& assetName) const { return GetItem(assetName) != nullptr; }
  bool IsValidItem(const IItem* item) const { return item && HasItem(item->Id()); }
  bool IsLoadingItem(int id) const { return loading_.contains(id); }
  std::vector<int> GetAllLoadingItemIds() const { return loading_.Keys(); }

  /// Shows at once when the group has a free instance of the asset; otherwise when the asset has loaded.
  void ShowItem(int id, const std::string& assetName, const std::string& groupName, std::any userData = {});
  /// The item is gone at once; its instance returns to the pool at the next Update. Withdraws a waiting request too.
  void HideItem(int id, const std::any& userData = {});
  void HideItem(const IItem& item, const std::any& userData = {}) { HideItem(item.Id(), userData); }
  void HideAllLoadedItems(const std::any& userData = {});
  void HideAllLoadingItems();

  void Update(Seconds elapsed, Seconds realElapsed);
  /// Hides every item and releases every instance.
  void Shutdown();

 private:
  struct ItemInfo {
    std::unique_ptr<IItem> item;
    ItemHandle instance;
    ItemGroup* group = nullptr;
  };

  void Show(const ShowItemInfo& request, ItemGroup& group, const ItemHandle& instance, bool isNewInstance,
            Seconds duration);

  std::shared_ptr<IItemHelper> helper_;
  std::function<void(const ShowItemInfo&)> loader_;
  OrderedMap<std::string, std::unique_ptr<ItemGroup>> groups_;
  OrderedMap<int, ItemInfo> items_;
  /// Item id to serial id. A load whose serial id is not here has been withdrawn.
  OrderedMap<int, int> loading_;
  std::deque<ItemInfo> recycleQueue_;
  int serial_ = 0;
  bool isShutdown_ = false;
};
