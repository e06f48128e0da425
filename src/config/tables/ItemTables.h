#pragma once

#include "config/tables/Table.h"
#include "platform/OrderedMap.h"

/// Activity id -> the draws of a gift box.
using ActivityGroups = platform::OrderedMap<int, std::vector<std::string>>;

/// Something the bag can hold.
struct DataItem : Table<DataItem> {
  static constexpr std::string_view kConfigName = "item";

  int id = 0;
  std::string name_en;
  std::string description_en;
  int type = 0;        ///< EnumItemType
  int coin_price = 0;  ///< coins for each when collection items are exchanged
  int apply = 0;
  int quality = 0;  ///< ItemQuality
  std::string image;
  std::string reward_image;
  std::string item_image_big;
  int gift_id = 0;  ///< the DataGift_Group it opens, or 0
  FIELDS(DataItem, id, name_en, description_en, type, coin_price, apply, quality, image, reward_image, item_image_big,
         gift_id)
};

/// The script that runs when an item is spent.
struct DataItem_Cost_Script : Table<DataItem_Cost_Script> {
  static constexpr std::string_view kConfigName = "item_cost_script";

  int id = 0;  ///< item id
  int script_id = 0;
  FIELDS(DataItem_Cost_Script, id, script_id)
};

/// A gift box.
struct DataGift_Group : Table<DataGift_Group> {
  static constexpr std::string_view kConfigName = "gift_group";

  int id = 0;
  int time = 0;
  std::vector<std::string> group;  ///< one draw each: "pool" or "pool|weight,pool|weight"
  ActivityGroups activity_group;   ///< replaces `group` while that activity runs
  FIELDS(DataGift_Group, id, time, group, activity_group)
};

/// A pool that gift boxes draw from.
struct DataGift_Item : Table<DataGift_Item> {
  static constexpr std::string_view kConfigName = "gift_item";

  int id = 0;
  int type = 0;                    ///< GiftPoolHandleType
  std::vector<std::string> group;  ///< "item|count" always, "item|count|weight" by chance
  FIELDS(DataGift_Item, id, type, group)
};

/// A grid prop.
struct DataProps : Table<DataProps> {
  static constexpr std::string_view kConfigName = "props";

  int id = 0;
  int props_type = 0;
  int priority = 0;
  std::string icon;
  int special_function = 0;
  std::string pop_icon_path;
  FIELDS(DataProps, id, props_type, priority, icon, special_function, pop_icon_path)
};
