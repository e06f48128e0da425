/*
 * Item counts load into items_ on the first request for an id and are served from there.
 * IncNewItem and TryCostItem change the Num in memory and then pass it to SetItemNum, which writes
 * the store alone and sends the event.
 */
#include "save/DAssets.h"

#include "core/EventCenter.h"
#include "core/EventKeys.h"

namespace {

std::string ItemKey(const std::string& itemId) { return "item" + itemId; }

}  // namespace

DAssets::Item& DAssets::GetItem(const std::string& itemId) {
  const auto [entry, added] = items_.try_emplace(itemId);
  if (added) entry->second = {itemId, Read<int>(ItemKey(itemId))};
  return entry->second;
}

void DAssets::SetItemNum(const std::string& itemId, int num) {
  Write<int>(ItemKey(itemId), num);
  EventCenter::Send(EventKeys::EventBuildItemRefresh);
}

void DAssets::IncNewItem(const std::string& itemId, int num, bool notifyItemChange) {
  Item& item = GetItem(itemId);
  item.Num += num;
  SetItemNum(itemId, item.Num);
  if (notifyItemChange) EventCenter::Send(EventKeys::EventBuildItemRefresh, itemId);
}

bool DAssets::TryCostItem(const std::string& itemId, int costNum) {
  Item& item = GetItem(itemId);
  // With 3 held, a cost of 5 stores nothing and sends no event.
  if (item.Num < costNum) return false;
  item.Num -= costNum;
  SetItemNum(itemId, item.Num);
  return true;
}
