/*
 * Keeps a list of items in memory and mirrors it into `DInventory`, one JSON text for each item.
 * `Init` loads the texts, drops what has expired and then listens for refreshes. Adding, spending
 * and expiring each write the whole list back through `Save`. `Init` has to come first, since a
 * save before it would replace the stored entries with a list that lacks them.
 */
#include "economy/bag/WzInventory.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "platform/Json.h"
#include "save/DPlayData.h"
#include "save/SmallRecords.h"
#include "services/analytics/Logger.h"

namespace {

using ItemType = WzIvtrItem::ItemType;

constexpr const char* kItemTypeKey = "type";
constexpr const char* kItemIdKey = "id";
constexpr const char* kItemCountKey = "count";
constexpr const char* kItemCurLevelKey = "cur_level";

std::string GetSaveData(const WzIvtrItem& item) {
  Json json = {{kItemTypeKey, item.Type}, {kItemIdKey, item.Id}, {kItemCountKey, item.Count}};
  if (item.Type == ItemType::CurrentLevel) json[kItemCurLevelKey] = item.CurrentLevel;
  return JsonText(json);
}

std::optional<WzIvtrItem> CreateIvtrItemByString(std::string_view text) {
  const Json json = ParseJson(text).value_or(Json());
  const auto type = JsonMember<ItemType>(json, kItemTypeKey);
  const auto id = JsonMember<std::string>(json, kItemIdKey);
  // A missing type is an empty optional, which equals neither value, so past this line `type` and
  // `id` both hold something.
  if (!id || (type != ItemType::Normal && type != ItemType::CurrentLevel)) return std::nullopt;
  return WzIvtrItem{*type, *id, JsonMember<int>(json, kItemCountKey).value_or(0),
                    JsonMember<int>(json, kItemCurLevelKey).value_or(0)};
}

}  // namespace

bool WzIvtrItem::CanRemove() const {
  // An item for level 12 stays while the top level is 12 and goes once it is 13.
  return Type == ItemType::CurrentLevel && CurrentLevel < DPlayData::Instance().TopLevel();
}

std::optional<std::string> WzInventoryDef::GetHintItemId(HINT_BTN_TYPE type) {
  if (type == HINT_BTN_TYPE::NONE || type == HINT_BTN_TYPE::HINT_4) return std::nullopt;
  return ItemIdConvertUtil::Int2StringItemId(ItemIdConvertUtil::HintType2ItemId(type));
}

void WzInventory::Init() {
  for (const std::string& text : DInventory::Instance().GetInventoryData()) {
    if (auto item = CreateIvtrItemByString(text)) {
      items_.push_back(std::move(*item));
    } else {
      Logging::Warn("An unreadable inventory entry is skipped: {}", text);
    }
  }
  // A second `Init` would append the stored entries again, which is why it runs once.
  Refresh();
  EventCenter::AddListener(EventKeys::EventRefreshInventory, this, &WzInventory::Refresh);
}

std::optional<WzIvtrItem> WzInventory::GetIvtrItem(std::string_view id) const {
  const auto item = std::ranges::find(items_, id, &WzIvtrItem::Id);
  return item == items_.end() ? std::nullopt : std::optional(*item);
}

void WzInventory::AddIvtrItem(ItemType type, const std::string& id, int count, int currentLevel) {
  // Type and id must both match. `currentLevel` is used only when a new entry is made.
  const auto held = std::ranges::find_if(items_, [&](const auto& item) { return item.Type == type && item.Id == id; });
  if (held == items_.end()) {
    items_.push_back({type, id, count, currentLevel});
  } else {
    held->Count += count;
  }
  Save();
}

bool WzInventory::UseIvtrItem(std::string_view id) {
  // Entries with a count of 0, as loaded from a text without a count, are passed over here, though
  // `GetIvtrItem` may return them.
  const auto held = std::ranges::find_if(items_, [&](const auto& item) { return item.Id == id && item.Count > 0; });
  if (held == items_.end()) return false;
  // Spending the last one removes the entry, and `held` must not be used after that.
  if (--held->Count < 1) items_.erase(held);
  Save();
  return true;
}

void WzInventory::Refresh() {
  for (const WzIvtrItem& item : items_) {
    // Logged before the removal, while the ids are still there.
    if (item.CanRemove()) Analysis::Logger::Log("pet_skill_waste", {{"id", item.Id}});
  }
  // A refresh that removes nothing writes nothing.
  if (std::erase_if(items_, std::mem_fn(&WzIvtrItem::CanRemove)) > 0) Save();
}

void WzInventory::Save() const {
  std::vector<std::string> texts;
  std::ranges::transform(items_, std::back_inserter(texts), GetSaveData);
  DInventory::Instance().SetInventoryData(texts);
}
