#pragma once

#include "economy/shop/ShopGridViewType.h"
#include "economy/shop/ShopWidgets.h"

/// What the grid needs of a product's cell.
class IShopSubCell {
 public:
  virtual ~IShopSubCell() = default;
  /// Fills the cell, which may have shown another product of its kind before.
  virtual void OnCellShow(const MShopItem& item) = 0;
};

/// Base of the seven kinds of cell: a card with a buy button, named after the product that it shows. It may be made
/// somewhat wider or narrower than it comes.
class ShopCell : public Node, public IShopSubCell {
 public:
  static constexpr float kWidth = 640;

  /// Nothing for a row whose "cell_view_type" is unknown.
  static std::optional<ShopGridViewType> ViewTypeOf(const DataShop& row);
  static float HeightOf(ShopGridViewType type);
  /// An empty cell of the row's kind; null when it has none.
  static ShopCell* Create(const DataShop& row, Node& parent);

  void OnCellShow(const MShopItem& item) final;

 protected:
  virtual void Fill(const MShopItem& item, const DataShop& row) = 0;
  virtual void Buy(const MShopItem& item);
  /// For `Build`.
  ShopCellBtn& AddBuyButton();

  ShopCellBtn* buyBtn_ = nullptr;

 private:
  void OnBtnBuyClick();

  const MShopItem* item_ = nullptr;
};
