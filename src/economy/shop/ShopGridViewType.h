#pragma once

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
