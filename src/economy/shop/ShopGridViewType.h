/*
 * Lists the kinds of shop cell and pairs each with its name as text, so that code can go from one
 * to the other.
 */
#pragma once

#include "platform/EnumNames.h"

/// The kinds of cell in the shop.
enum class ShopGridViewType {
  SingleSubscription,
  SingleNovice,
  SingleRemoveAd,
  SingleCommonPack,
  SingleCommonCoin,
  SingleCommonDiamond,
  SingleCellRetain
};

constexpr auto NamesOf(ShopGridViewType) {
  using enum ShopGridViewType;
  // The pairs are written by hand: a new kind needs its own entry here as well as in the enum.
  // `to_array` takes the length from the list, so there is no count to keep in step.
  return std::to_array<platform::EnumName<ShopGridViewType>>({{SingleSubscription, "SingleSubscription"},
                                                              {SingleNovice, "SingleNovice"},
                                                              {SingleRemoveAd, "SingleRemoveAd"},
                                                              {SingleCommonPack, "SingleCommonPack"},
                                                              {SingleCommonCoin, "SingleCommonCoin"},
                                                              {SingleCommonDiamond, "SingleCommonDiamond"},
                                                              {SingleCellRetain, "SingleCellRetain"}});
}
