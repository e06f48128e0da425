#pragma once

#include "economy/shop/SelectCommodityType.h"
#include "home/pager/AHomePage.h"

class ShopGridAdapter;

/// The shop as a page of the home screen, with a loading view until the store is ready.
class HomePageShop : public AHomePage {
 public:
  HomePageShop() : AHomePage(HomePageType::Shop) {}

  /// Counts for the next time the page shows.
  void OnSetSelectCommodityType(SelectCommodityType type) { selectCommodityType_ = type; }
  /// Plays the cells' entrance, the first time only.
  void OnTableViewInited();

 protected:
  void Build() override;
  void OnEnable() override;
  void OnPageWillShow() override;
  void OnPageDoShowTween(bool left2Right, bool withoutTween) override;
  void OnPageWillHide() override;
  void OnPageDoHideTween(bool left2Right, bool withoutTween) override;

 private:
  /// The grid if the store is ready, or else the loading view.
  void StartShow();

  ShopGridAdapter* shopGridAdapter_ = nullptr;
  Node* loadingView_ = nullptr;
  SelectCommodityType selectCommodityType_ = SelectCommodityType::None;
  bool initTweenFinished_ = false;
};
