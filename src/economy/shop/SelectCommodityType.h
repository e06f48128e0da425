#pragma once

/// The kind of product that the shop scrolls to as it shows.
enum class SelectCommodityType { None, Coin, Diamond, Props, CommonPack };
