#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/modules/Item.h"

/// The shown items of one kind, and the pool of instances that they reuse.
class ItemGroup {
 public:
  /// Free instances are released once they have been unused for `expireTime`, and beyond `capacity` (lowest priority
  /// first, then longest unused). That is checked when one comes back, and every `autoReleaseInterval`.
  struct PoolSettings {
    Seconds autoReleaseInterval = Seconds::max();
    int capacity = std::numeric_limits<int>::max();
    Seconds expireTime = Seconds::max();
    /// The priority that new instances start with.
    int priority = 0;
  };

  ItemGroup(std::string name, PoolSettings settings) : name_(std::move(name)), settings_(settings) {}

  const std::string& Name() const { return name_; }
  const PoolSettings& Settings() const { return settings_; }
  void SetSettings(PoolSettings settings);

  // The shown items, in the order shown.

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<IItem*>& GetAllItems() const { return items_; }
  IItem* GetItem(int id) const;
  IItem* GetItem(const std::string& assetName) const;
  std::vector<IItem*> GetItems(const std::string& assetName) const;
  bool HasItem(int id) const { return GetItem(id) != nullptr; }
  bool HasItem(const std::string& assetName) const { return GetItem(assetName) != nullptr; }

  /// A locked instance is never released.
  void SetItemInstanceLocked(const ItemHandle& instance, bool locked) { Pooled(instance).locked = locked; }
  void SetItemInstancePriority(const ItemHandle& instance, int priority) { Pooled(instance).priority = priority; }

 private:
  friend class ItemManager;

  struct ItemInstanceObject {
    std::string assetName;
    ItemHandle asset;
    ItemHandle instance;
    std::shared_ptr<IItemHelper> helper;
    int priority = 0;
    bool spawned = true;
    bool locked = false;
    Seconds unusedFor{0};
  };

  void Update(Seconds elapsed, Seconds realElapsed);

  /// A free instance of the asset, now in use; null when there is none.
  ItemHandle Spawn(const std::string& assetName);
  void Register(ItemInstanceObject object);
  void Unspawn(const ItemHandle& instance);
  void ReleaseSurplus();
  void ReleaseAll();
  ItemInstanceObject& Pooled(const ItemHandle& instance);

  std::string name_;
  PoolSettings settings_;
  std::vector<IItem*> items_;
  std::vector<ItemInstanceObject> pool_;
  Seconds sinceRelease_{0};
};
