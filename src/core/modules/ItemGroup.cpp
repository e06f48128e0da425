/*
 * Tracks which items of a group are shown and pools the instances behind them. ItemManager takes a
 * free instance with Spawn or adds a new one with Register, and gives it back with Unspawn.
 * Changes to the pool or its settings, and the timer in Update, end in ReleaseSurplus, which
 * applies expiry and capacity in one place.
 */
#include "core/modules/ItemGroup.h"

#include <algorithm>
#include <stdexcept>

void ItemGroup::SetSettings(PoolSettings settings) {
  settings_ = settings;
  ReleaseSurplus();
}

IItem* ItemGroup::GetItem(int id) const {
  const auto item = std::ranges::find(items_, id, &IItem::Id);
  return item == items_.end() ? nullptr : *item;
}

IItem* ItemGroup::GetItem(const std::string& assetName) const {
  const auto items = GetItems(assetName);
  return items.empty() ? nullptr : items.front();
}

std::vector<IItem*> ItemGroup::GetItems(const std::string& assetName) const {
  if (assetName.empty()) throw std::logic_error("Item asset name is invalid.");
  auto items = items_;
  std::erase_if(items, [&](const IItem* item) { return item->ItemAssetName() != assetName; });
  return items;
}

void ItemGroup::Update(Seconds elapsed, Seconds realElapsed) {
  // An item may hide others as it updates; they live on until they are recycled.
  for (IItem* item : std::vector(items_)) {
    if (std::ranges::find(items_, item) != items_.end()) item->OnUpdate(elapsed, realElapsed);
  }
  // Instances in use are counted as well, which does no harm because Unspawn sets the time back to
  // 0.
  for (ItemInstanceObject& object : pool_) object.unusedFor += realElapsed;
  sinceRelease_ += realElapsed;
  if (sinceRelease_ >= settings_.autoReleaseInterval) ReleaseSurplus();
}

ItemHandle ItemGroup::Spawn(const std::string& assetName) {
  const auto free = std::ranges::find_if(
      pool_, [&](const ItemInstanceObject& object) { return !object.spawned && object.assetName == assetName; });
  if (free == pool_.end()) return nullptr;
  free->spawned = true;
  return free->instance;
}

void ItemGroup::Register(ItemInstanceObject object) {
  // The group's setting replaces whatever priority the caller filled in.
  object.priority = settings_.priority;
  pool_.push_back(std::move(object));
  ReleaseSurplus();
}

void ItemGroup::Unspawn(const ItemHandle& instance) {
  ItemInstanceObject& object = Pooled(instance);
  object.spawned = false;
  // Must precede ReleaseSurplus, or the time spent in use could make the instance expire at once.
  object.unusedFor = 0s;
  ReleaseSurplus();
}

void ItemGroup::ReleaseSurplus() {
  sinceRelease_ = 0s;
  const auto expired = [this](const ItemInstanceObject& object) { return object.unusedFor >= settings_.expireTime; };
  // Tuples compare from the left and false sorts before true, so the least is a free instance,
  // expired if possible, then of the lowest priority. The negated time puts one unused for 30
  // seconds before one unused for 10.
  const auto worth = [&](const ItemInstanceObject& object) {
    return std::tuple(object.spawned || object.locked, !expired(object), object.priority, -object.unusedFor);
  };
  while (!pool_.empty()) {
    const auto least = std::ranges::min_element(pool_, {}, worth);
    // If the least is in use or locked, so are all the others, and nothing can be released.
    if (least->spawned || least->locked) return;
    // Capacity counts instances in use too: with a capacity of 2, two in use and one free, the
    // free one goes.
    if (!expired(*least) && std::ssize(pool_) <= settings_.capacity) return;
    const ItemInstanceObject released = std::move(*least);
    // Taken out before the helper is called, so the pool is already consistent if that call leads
    // back here.
    pool_.erase(least);
    released.helper->ReleaseItem(released.asset, released.instance);
  }
}

void ItemGroup::ReleaseAll() {
  // Releases instances in use and locked ones as well.
  for (const auto& object : std::exchange(pool_, {})) object.helper->ReleaseItem(object.asset, object.instance);
}

ItemGroup::ItemInstanceObject& ItemGroup::Pooled(const ItemHandle& instance) {
  const auto object = std::ranges::find(pool_, instance, &ItemInstanceObject::instance);
  if (object == pool_.end()) throw std::logic_error("Item instance is invalid.");
  return *object;
}
