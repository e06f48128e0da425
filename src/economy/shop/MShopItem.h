#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/ShopTables.h"

/// A product on sale: what the store says of it, joined to its row of the shop table.
class MShopItem {
 public:
  /// An item that the product grants. The count is as the table writes it.
  struct Content {
    int id = 0;
    std::string num;
  };

  MShopItem(const DataShop& row, std::string title, std::string isoCurrencyCode, float localizedPrice,
            std::string localizedPriceString);

  const std::string& ProductID() const { return row_->id; }
  const std::string& Title() const { return title_; }
  const std::string& IsoCurrencyCode() const { return isoCurrencyCode_; }
  float LocalizedPrice() const { return localizedPrice_; }
  const std::string& LocalizedPriceString() const { return localizedPriceString_; }
  /// The price to cross out, written like the real one.
  std::string OldPriceString() const;

  const DataShop& GetConfShopItem() const { return *row_; }
  std::vector<Content> Contents() const;

  /// Whether this player may buy it now.
  bool CheckItemOpen() const;
  bool IsTimeLimit() const { return row_->limitTime > 0; }
  /// The seconds left of a timed offer, all of them until it is first shown; -1 for any other product.
  int64_t GetResidueOpenTime() const;
  /// Lets a timed offer that has run out start again at its next showing.
  void TryResetLimitTime() const;

 private:
  const DataShop* row_;
  std::string title_, isoCurrencyCode_;
  float localizedPrice_;
  std::string localizedPriceString_;
};
