/*
 * Converts item ids by searching one constexpr table, kItems, whose rows tie an integer id to a
 * text id and, for some items, a hint button. The four public functions differ in the column they
 * search and in what they return when no row matches.
 */
#include "config/ItemId.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/Prelude.h"
#include "platform/Text.h"

namespace {

struct ItemNames {
  int itemId;
  std::string_view stringId;
  HINT_BTN_TYPE hint = HINT_BTN_TYPE::NONE;
};

constexpr std::array kItems = {
    ItemNames{ItemId::Coin, "item_1"},
    ItemNames{ItemId::Magnifier, "item_2", HINT_BTN_TYPE::HINT_1},
    ItemNames{ItemId::Compass, "item_3", HINT_BTN_TYPE::HINT_2},
    ItemNames{ItemId::Rocket, "item_4", HINT_BTN_TYPE::HINT_3},
    ItemNames{510101, "item_5"},
    ItemNames{ItemId::PaperPlane, "item_6", HINT_BTN_TYPE::HINT_4},
};

// Takes the column as a member pointer, so one linear search serves ids, text ids and hints. The
// first match wins, and the pointer stays valid because the table is static.
template <class Value>
const ItemNames* Find(Value ItemNames::*column, Value value) {
  const auto row = std::ranges::find(kItems, value, column);
  return row == kItems.end() ? nullptr : &*row;
}

}  // namespace

std::string ItemIdConvertUtil::Int2StringItemId(int itemId) {
  const ItemNames* item = Find(&ItemNames::itemId, itemId);
  return item ? std::string(item->stringId) : std::to_string(itemId);
}

int ItemIdConvertUtil::String2IntItemId(std::string_view stringId) {
  // The table goes first, so "item_2" gives 30101; "30101" matches no row and is parsed as a
  // number.
  if (const ItemNames* item = Find(&ItemNames::stringId, stringId)) return item->itemId;
  if (const auto itemId = Text::ParseInt(stringId)) return *itemId;
  throw std::invalid_argument("not an item id: " + std::string(stringId));
}

HINT_BTN_TYPE ItemIdConvertUtil::ItemId2HintType(int itemId) {
  const ItemNames* item = Find(&ItemNames::itemId, itemId);
  return item ? item->hint : HINT_BTN_TYPE::NONE;
}

int ItemIdConvertUtil::HintType2ItemId(HINT_BTN_TYPE type) {
  // The Coin row carries the default NONE, so searching for NONE would return 1 instead of 0.
  const ItemNames* item = type == HINT_BTN_TYPE::NONE ? nullptr : Find(&ItemNames::hint, type);
  return item ? item->itemId : 0;
}
