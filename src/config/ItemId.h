#pragma once

#include <string>
#include <string_view>

#include "config/HintBtnType.h"

/// The items that code names; the item table holds them all.
namespace ItemId {
inline constexpr int Coin = 1;
inline constexpr int Flower = 2;
inline constexpr int Inspiration = 3;
inline constexpr int Diamond = 4;
inline constexpr int Crown = 5;
inline constexpr int AirShipTime = 6;
inline constexpr int TravelPassToken = 7;
inline constexpr int Magnifier = 30101;
inline constexpr int PaperPlane = 30102;
inline constexpr int Rocket = 30103;
inline constexpr int Compass = 30104;
}  // namespace ItemId

/// The values of the item table's `type` column.
namespace EnumItemType {
inline constexpr int COIN = 1;
inline constexpr int GRID = 2;
inline constexpr int TOOLS = 3;
inline constexpr int MATERIAL = 4;
inline constexpr int COLLECTION = 5;
inline constexpr int GIFT = 6;
inline constexpr int Head = 7;
inline constexpr int HeadFrame = 8;
}  // namespace EnumItemType

/// The values of the item table's `quality` column.
namespace ItemQuality {
inline constexpr int NONE = 0;
inline constexpr int COMMON = 1;
inline constexpr int RARE = 2;
inline constexpr int LEGEND = 3;
}  // namespace ItemQuality

/// Converts between item ids, the text ids that offers use ("item_1") and the hint buttons.
namespace ItemIdConvertUtil {

/// The id in decimal for an item that has no text id.
std::string Int2StringItemId(int itemId);
/// Takes a text id or a decimal one; throws `std::invalid_argument` for anything else.
int String2IntItemId(std::string_view stringId);
/// `NONE` for an item that is no hint.
HINT_BTN_TYPE ItemId2HintType(int itemId);
/// 0 for `NONE`.
int HintType2ItemId(HINT_BTN_TYPE type);

}  // namespace ItemIdConvertUtil
