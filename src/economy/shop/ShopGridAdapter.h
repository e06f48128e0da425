#pragma once

#include "core/Prelude.h"
#include "economy/shop/SelectCommodityType.h"
#include "economy/shop/ShopGridViewType.h"
#include "engine/widgets/RecyclingList.h"

class MShopItem;
class PageDragController;

/// The scrolling list of the products on show, one cell to a row. It follows purchases by itself.
class ShopGridAdapter : public RecyclingList {
 public:
  /// Room on either side of the cells, for their shadows and badges.
  static constexpr float kSideMargin = 16;

  /// Lists the products anew if they have changed, then scrolls to the first of that kind.
  void RefreshView(SelectCommodityType type);
  /// While this pager is between pages it gets every drag; sideways drags reach it anyway.
  void SetPageDragController(PageDragController* controller) { dragController_ = controller; }

  /// The rows in view have been made, after a change of the list.
  Signal<> OnTableViewInited;

 protected:
  void Build() override { SetClip(true, {0, 14}); }
  void OnEnable() override;
  bool OnBeginDrag(const PointerEvent& event) override;

 private:
  struct ShopCellModel {
    const MShopItem* item;
    ShopGridViewType viewType;
  };

  void InitData();
  Node* CreateRow(int index, Node& parent) const;
  void ScrollToPose(SelectCommodityType type);

  std::vector<ShopCellModel> cellModels_;
  PageDragController* dragController_ = nullptr;
  /// What the models were built from.
  std::string preCountryCode_;
  std::vector<std::string> preShopProductId_;
};
