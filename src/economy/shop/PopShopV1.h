#pragma once

#include "economy/shop/SelectCommodityType.h"
#include "ui/panel/TiledBgUI.h"

class ShopBtnGroup;
class ShopGridAdapter;

/// The shop as a pop-up, under the player's coins and diamonds. It may be opened with a `SelectCommodityType`.
class PopShopV1 : public TiledBgUI {
 public:
  bool ForbidBanner() const override { return true; }
  void LayoutPanel() override;
  void OnInvokeNativeBackTrigger() override { OnCloseClick(); }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;
  void DoHideTween(PanelTween tween) override;

 private:
  void ShowShop();
  void OnCloseClick();

  Node* header_ = nullptr;
  Node* shelf_ = nullptr;
  ShopGridAdapter* shopGridAdapter_ = nullptr;
  Node* loadingView_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  SelectCommodityType selectCommodityType_ = SelectCommodityType::None;
  bool initedTableView_ = false;
};
