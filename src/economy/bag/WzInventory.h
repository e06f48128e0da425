#pragma once

#include "config/ItemId.h"
#include "core/Singleton.h"

/// One item of the older inventory.
struct WzIvtrItem {
  enum class ItemType { Normal = 0, CurrentLevel = 1 };

  ItemType Type = ItemType::Normal;
  std::string Id;  ///< such as "item_2"
  int Count = 0;
  int CurrentLevel = 0;  ///< the one level for which an item of that type is good

  /// Whether its level has passed.
  bool CanRemove() const;
};

namespace WzInventoryDef {

/// The older inventory's id for a hint; the paper plane has none.
std::optional<std::string> GetHintItemId(HINT_BTN_TYPE type);

}  // namespace WzInventoryDef

/// The inventory from before the bag. It is still consulted for hints that were given for a single level.
class WzInventory : public Singleton<WzInventory> {
 public:
  /// Loads it, and drops the items of past levels now and after every win. Once, at start-up.
  void Init();

  /// The first item of that id.
  std::optional<WzIvtrItem> GetIvtrItem(std::string_view id) const;
  /// Adds to the item of the same type and id, when there is one.
  void AddIvtrItem(WzIvtrItem::ItemType type, const std::string& id, int count, int currentLevel);
  /// Spends one; false when there is none.
  bool UseIvtrItem(std::string_view id);

 private:
  void Refresh();
  void Save() const;

  std::vector<WzIvtrItem> items_;
};
