#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/Prelude.h"

class ItemGroup;

/// A loaded asset, or an instance made from one. Only the IItemHelper knows what is behind it.
using ItemHandle = std::shared_ptr<void>;

/// A live instance of an asset, shown by the ItemManager.
class IItem {
 public:
  virtual ~IItem() = default;

  virtual int Id() const = 0;
  virtual std::string ItemAssetName() const = 0;

  virtual void OnInit(int id, const std::string& assetName, ItemGroup& group, bool isNewInstance,
                      const std::any& userData) = 0;
  virtual void OnShow(const std::any& userData) = 0;
  virtual void OnUpdate(Seconds elapsed, Seconds realElapsed) = 0;
  virtual void OnHide(bool isShutdown, const std::any& userData) = 0;
  /// Its instance is about to go back to the pool.
  virtual void OnRecycle() = 0;
};

/// Makes instances from assets, and items from instances.
class IItemHelper {
 public:
  virtual ~IItemHelper() = default;

  virtual ItemHandle InstantiateItem(const ItemHandle& asset) = 0;
  virtual std::unique_ptr<IItem> CreateItem(const ItemHandle& instance, ItemGroup& group, const std::any& userData) = 0;
  /// `instance` is null for an asset that arrived after its item was hidden.
  virtual void ReleaseItem(const ItemHandle& asset, const ItemHandle& instance) = 0;
};
