/*
 * Shows and hides items by id, reusing pooled instances and asking the loader for an asset when
 * the group has no free one. A load is noted in loading_ under a serial number, and
 * LoadAssetSuccessCallback continues it only while that number still matches. Both ways meet in
 * Show, which creates the item and enters it in items_ and in its group. HideItem moves it to
 * recycleQueue_, and the next Update recycles it and returns its instance to the pool.
 */
#include "core/modules/ItemManager.h"

#include <stdexcept>

namespace {

template <class... Args>
void Require(bool condition, fmt::format_string<Args...> message, Args&&... args) {
  if (!condition) throw std::logic_error(fmt::format(message, std::forward<Args>(args)...));
}

}  // namespace

void ItemManager::SetItemHelper(std::shared_ptr<IItemHelper> helper) {
  Require(helper != nullptr, "Item helper is invalid.");
  // Instances already pooled keep the helper they were registered with, which will also release
  // them.
  helper_ = std::move(helper);
}

void ItemManager::LoadAssetSuccessCallback(const ShowItemInfo& info, const ItemHandle& asset, Seconds duration) {
  Require(asset != nullptr, "Item asset is invalid.");
  const int* awaited = loading_.Find(info.ItemId);
  // If item 7 is hidden while loading and shown again, it waits for a newer serial. The first
  // load's asset then matches nothing and is released without an instance.
  if (!awaited || *awaited != info.SerialId) return helper_->ReleaseItem(asset, nullptr);

  // The entry must go before the item is shown, because HideItem looks in loading_ first and would
  // drop the entry instead of hiding the item.
  loading_.erase(info.ItemId);
  ItemGroup& group = *groups_.at(info.ItemGroupName);
  const ItemHandle instance = helper_->InstantiateItem(asset);
  // A new pool entry starts as spawned, so the ReleaseSurplus inside Register cannot take it away.
  group.Register({.assetName = info.ItemAssetName, .asset = asset, .instance = instance, .helper = helper_});
  Show(info, group, instance, true, duration);
}

bool ItemManager::AddItemGroup(const std::string& name, ItemGroup::PoolSettings settings) {
  if (HasItemGroup(name)) return false;
  groups_.emplace(name, std::make_unique<ItemGroup>(name, settings));
  return true;
}

ItemGroup* ItemManager::GetItemGroup(const std::string& name) const {
  Require(!name.empty(), "Item group name is invalid.");
  const auto* group = groups_.Find(name);
  return group ? group->get() : nullptr;
}

std::vector<ItemGroup*> ItemManager::GetAllItemGroups() const {
  std::vector<ItemGroup*> groups;
  for (const auto& [name, group] : groups_) groups.push_back(group.get());
  return groups;
}

std::vector<IItem*> ItemManager::GetAllLoadedItems() const {
  std::vector<IItem*> items;
  for (const auto& [id, info] : items_) items.push_back(info.item.get());
  return items;
}

IItem* ItemManager::GetItem(int id) const {
  const ItemInfo* info = items_.Find(id);
  return info ? info->item.get() : nullptr;
}

IItem* ItemManager::GetItem(const std::string& assetName) const {
  const auto items = GetItems(assetName);
  return items.empty() ? nullptr : items.front();
}

std::vector<IItem*> ItemManager::GetItems(const std::string& assetName) const {
  Require(!assetName.empty(), "Item asset name is invalid.");
  auto items = GetAllLoadedItems();
  std::erase_if(items, [&](const IItem* item) { return item->ItemAssetName() != assetName; });
  return items;
}

void ItemManager::ShowItem(int id, const std::string& assetName, const std::string& groupName, std::any userData) {
  Require(helper_ != nullptr, "You must set item helper first.");
  Require(!assetName.empty(), "Item asset name is invalid.");
  ItemGroup* group = GetItemGroup(groupName);
  Require(!HasItem(id), "Item id '{0}' is already exist.", id);
  Require(!IsLoadingItem(id), "Item '{0}' is already being loaded.", id);
  Require(group != nullptr, "Item group '{0}' is not exist.", groupName);

  ShowItemInfo request{0, id, assetName, groupName, std::move(userData)};
  // A free instance is shown before this call returns, with serial 0 and no loading time.
  if (const ItemHandle instance = group->Spawn(assetName)) return Show(request, *group, instance, false, 0s);
  request.SerialId = ++serial_;
  // Noted before the loader runs: if it answered at once, the callback would otherwise find no
  // entry and release the asset.
  loading_.emplace(id, request.SerialId);
  if (loader_) loader_(request);
}

void ItemManager::Show(const ShowItemInfo& request, ItemGroup& group, const ItemHandle& instance, bool isNewInstance,
                       Seconds duration) {
  try {
    auto created = helper_->CreateItem(instance, group, request.UserData);
    // Without an item nobody would ever hand the instance back, so it returns to the pool before
    // the next line throws.
    if (!created) group.Unspawn(instance);
    Require(created != nullptr, "Can not create item in helper.");
    IItem& item = *created;
    items_.emplace(request.ItemId, {std::move(created), instance, &group});
    item.OnInit(request.ItemId, request.ItemAssetName, group, isNewInstance, request.UserData);
    // The group learns of the item only after OnInit, so its Update cannot reach one that is not
    // initialised.
    group.items_.push_back(&item);
    item.OnShow(request.UserData);
    ShowItemSuccess(item, duration, request.UserData);
  } catch (const std::exception& failure) {
    // With no one listening for the failure, the exception goes on to the caller.
    if (ShowItemFailure.IsEmpty()) throw;
    ShowItemFailure(request, failure.what());
  }
}

void ItemManager::HideItem(int id, const std::any& userData) {
  // An item still loading has no OnHide to call; forgetting its serial is enough, as the asset is
  // released when it arrives.
  if (loading_.erase(id) > 0) return;
  Require(HasItem(id), "Can not find item '{0}'.", id);

  // It leaves the books before it is told, so a hide that fails cannot leave it half shown.
  const ItemInfo& info = recycleQueue_.emplace_back(std::move(items_.at(id)));
  items_.erase(id);
  std::erase(info.group->items_, info.item.get());
  info.item->OnHide(isShutdown_, userData);
  HideItemComplete(id, info.item->ItemAssetName(), *info.group, userData);
}

// HideItem takes the item out of items_ before running OnHide, so the loop moves on even when
// OnHide fails. Starting from begin() each time allows for an OnHide that hides others.
void ItemManager::HideAllLoadedItems(const std::any& userData) {
  while (!items_.empty()) Guarded("HideItem", [&] { HideItem(items_.begin()->first, userData); });
}

void ItemManager::HideAllLoadingItems() { loading_.clear(); }

void ItemManager::Update(Seconds elapsed, Seconds realElapsed) {
  while (!recycleQueue_.empty()) {
    const ItemInfo info = std::move(recycleQueue_.front());
    recycleQueue_.pop_front();
    // OnRecycle comes first because Unspawn may release the instance immediately. The item itself
    // is destroyed at the end of the turn.
    info.item->OnRecycle();
    info.group->Unspawn(info.instance);
  }
  // The list of groups is a copy, so an item that adds a group during its update does not disturb
  // the loop.
  for (ItemGroup* group : GetAllItemGroups()) group->Update(elapsed, realElapsed);
}

void ItemManager::Shutdown() {
  // Set first, so that each OnHide below is told of the shutdown.
  isShutdown_ = true;
  HideAllLoadedItems();
  HideAllLoadingItems();
  // Destroys the hidden items without OnRecycle, and before the groups and instances they refer to
  // are gone.
  recycleQueue_.clear();
  for (ItemGroup* group : GetAllItemGroups()) group->ReleaseAll();
  groups_.clear();
}
