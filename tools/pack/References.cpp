/*
 * Checks that the values in the config tables point at things that exist, either rows of another
 * table or picture files. The links declare which columns point where and how to cut a value into
 * names. The constructor gathers the keys of the tables that are pointed at, CheckTables then
 * walks the links, and Check looks up each name. Misses are collected as faults instead of thrown,
 * so one run can report many of them, and the caller has to ask for them afterwards.
 */
#include "pack/References.h"

#include <fmt/core.h>

#include "config/tables/Hint.h"
#include "config/tables/TableType.h"
#include "platform/Text.h"

namespace pack {
namespace {

namespace Text = platform::Text;
using Names = std::vector<std::string>;

// How a value names its targets.

Names Whole(const std::string& value) { return {value}; }

// Zero stands for no target. A JSON number 0 gets here as the text "0" too, so both spellings
// count.
Names UnlessZero(const std::string& value) { return value == "0" ? Names() : Names{value}; }

/// "item|count|weight"
Names Reward(const std::string& value) { return {std::to_string(RewardItem::Parse(value).Id)}; }

/// "item|count"
Names Award(const std::string& value) { return {std::to_string(Hint::Parse(value).Id)}; }

/// "item,count;item,count", where a piece may also be a word such as "noads".
Names Contents(const std::string& value) {
  Names items;
  for (const std::string& piece : Text::Split(value, ';')) {
    // A piece without a comma is a word and names no item: "1,50;noads;7,2" gives "1" and "7".
    if (Text::Contains(piece, ",")) items.push_back(std::to_string(Hint::Parse(piece, ',').Id));
  }
  return items;
}

/// "pool" or "pool|weight,pool|weight"
Names Pools(const std::string& value) {
  // Only the number before the bar is a target: "12|30,15|70" gives "12" and "15", and a plain
  // "12" gives "12".
  Names pools;
  for (const std::string& choice : Text::Split(value, ','))
    pools.push_back(std::to_string(SplitNumbers(choice, '|')[0]));
  return pools;
}

/// "count|name"
Names AfterCount(const std::string& value) { return {Text::Split(value, '|').back()}; }

// The first two are names of tables and are looked up like any other target; the third makes Check
// look for a file instead.
constexpr std::string_view kItem = "item";
constexpr std::string_view kText = "translate";
constexpr std::string_view kPicture = "picture";

/// A column whose values, unless empty, name pictures or rows of a table.
struct Link {
  const char* table;
  const char* column;
  std::string_view target;
  // Cuts one value into the names it holds. The default takes the value as it stands, so a column
  // with counts or weights needs a function of its own.
  Names (*names)(const std::string& value) = Whole;
  // Put before each name after the cutting, for columns that hold only the end of a path.
  const char* prefix = "";
};

// A new column that refers to something is checked only once it has a line here. With the prefix
// of "flag", the value "fr" becomes the picture UIImage/abtest/dynamic/flag/game_gwin_fr, without
// an extension.
constexpr Link kLinks[] = {
    {"achievement", "name", kText},
    {"achievement", "description", kText},
    {"activity_details", "rewards", kItem, Reward},
    {"activity_list", "activity_type", "activity_type_list"},
    {"activity_list", "description", kText},
    {"activity_list", "details", "activity_details"},
    {"chapter", "flag", kPicture, Whole, "UIImage/abtest/dynamic/flag/game_gwin_"},
    {"chapter", "level_groups", "levelgroup"},
    {"chapter_list", "chapter", "chapter"},
    {"butterfly", "gift_id", "gift_group"},
    {"butterfly", "image", kPicture},
    {"chapter_list", "item_id", kItem, UnlessZero},
    {"chapter_list", "level_groups", "levelgroup"},
    {"collection", "activity_id", "activity_list"},
    {"collection", "group_encourage", kText, AfterCount},
    {"collection", "item_id", kItem},
    {"footp_country", "award", kItem, Award},
    {"footp_country", "country", kText},
    {"footp_country", "country_icon", kPicture},
    {"footp_postcard", "award", kItem, Award},
    {"footp_postcard", "country_id", "footp_country"},
    {"footp_postcard", "picture_front", kPicture},
    {"gift_group", "activity_group", "gift_item", Pools},
    {"gift_group", "group", "gift_item", Pools},
    {"gift_item", "group", kItem, Reward},
    {"head", "default_frame_id", "head_frame", UnlessZero},
    {"head", "icon", kPicture},
    {"head", "item_id", kItem, UnlessZero},
    {"head_frame", "icon", kPicture},
    {"head_frame", "item_id", kItem, UnlessZero},
    {"item", "gift_id", "gift_group", UnlessZero},
    {"item", "image", kPicture},
    {"item", "item_image_big", kPicture},
    {"item", "reward_image", kPicture},
    {"item_cost_script", "id", kItem},
    {"levelgroup", "background", kPicture, Whole, "Game/Background/"},
    {"levelgroup", "letter_bg_color", "color"},
    {"levelgroup", "title", kText},
    {"local_notification", "content_key", kText},
    {"local_notification", "title", kText},
    {"new_currency_wheel", "rewards", kItem, Reward},
    {"pay_reward", "info_id", "pay_reward_info"},
    {"pay_reward_identity_controller", "pay_reward_info_ids", "pay_reward_info"},
    {"pay_reward_info", "bg_image", kPicture},
    {"pay_reward_info", "btn_bg", kPicture},
    {"pay_reward_info", "reward", kItem, Contents},
    {"pay_reward_info", "shop_id", "shop"},
    {"shop", "coin_icon", kPicture},
    {"shop", "coin_icon_high", kPicture},
    {"shop", "contents", kItem, Contents},
    {"shop", "title", kText},
    {"story_item", "scene", "story_scene"},
    {"story_scene", "scene_complete_des", kText},
    {"story_scene", "title", kText},
    {"wheel_prizeitem", "item_id", kItem},
    {"wheel_prizeitem", "range_image", kPicture, AfterCount},
    {"wheel_prizeitem", "reward_image", kPicture, AfterCount},
};

/// Appends what a value points at; lists and maps point at whatever their elements do.
void CollectNames(const Link& link, const Json& value, Names& names) {
  // Looping over a JSON object visits its values, not its member names, so [[1, 2], {"a": 3}]
  // gives 1, 2 and 3.
  if (value.is_structured()) {
    for (const Json& element : value) CollectNames(link, element, names);
    return;
  }
  // dump() would keep the quotes around a string, and the name would then match no key. A number 5
  // and a string "5" both become 5.
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  if (text.empty()) return;
  for (const std::string& name : link.names(text)) names.push_back(link.prefix + name);
}

}  // namespace

// Keys come from PackRow, as in PackTable, so a name is compared with the very key that the packed
// row has; the bytes are thrown away. Tables that no link points at are skipped. A table that is
// pointed at must have a known TableType, because the result of Find is used unchecked.
References::References(const SourceTables& tables, Path assetDir) : tables_(tables), assetDir_(std::move(assetDir)) {
  for (const auto& [name, rows] : tables) {
    if (std::ranges::count(kLinks, name, &Link::target) == 0) continue;
    ByteWriter unused;
    for (const SourceRow& row : rows) keys_[name].insert(TableType::Find(name)->PackRow(row.fields, unused));
  }
}

void References::CheckTables() {
  for (const Link& link : kLinks) {
    if (!tables_.contains(link.table)) continue;
    for (const SourceRow& row : tables_.at(link.table)) {
      // An absent column is no fault here, and neither is an absent table above.
      if (!row.fields.contains(link.column)) continue;
      const std::string origin = fmt::format("{}: field \"{}\"", row.origin, link.column);
      Names names;
      // A value that cannot be parsed becomes a fault and the walk goes on. The names list lives
      // outside the try, so names collected from a list before its bad element are still checked.
      try {
        CollectNames(link, row.fields.at(link.column), names);
      } catch (const ConfigError& error) {
        faults_.push_back(fmt::format("{}: {}", origin, error.what()));
      }
      for (const std::string& name : names) Check(origin, link.target, name);
    }
  }
}

void References::CheckItem(const std::string& origin, int itemId) { Check(origin, kItem, std::to_string(itemId)); }

// Adds one fault for each miss, so a name missing in two rows is reported twice.
void References::Check(const std::string& origin, std::string_view target, const std::string& name) {
  // A picture may be a .png or a .jpg below the asset folder, so the pictures must be there before
  // the check. For a table that was not loaded, operator[] makes an empty key set, and each name
  // pointing at it is reported as missing.
  const bool found = target == kPicture ? exists(assetDir_ / (name + ".png")) || exists(assetDir_ / (name + ".jpg"))
                                        : keys_[std::string(target)].contains(name);
  if (!found)
    faults_.push_back(fmt::format("{}: there is no {} \"{}\"", origin, target == kText ? "text" : target, name));
}

}  // namespace pack
