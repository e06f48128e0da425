#include "home/HomePageShop.h"

#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "ui/UIGlobalVariable.h"
#include "ui/anim/TweenScripts.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(HomePageShop, "UIPrefab/Elements/Home/Shop/Shop");

void HomePageShop::Build() {
  gridArea_ = &Add("grid").Stretch({.top = HomePage::kTopHeight, .bottom = HomePage::kBarHeight});
  // TODO(shop): the ShopGridAdapter under gridArea_, given Home().DragController()

  loadingView_ = &kit::Column(*this, 28).SetName("loading");
  kit::Hover(kit::Icon(*loadingView_, "picture", "Kit/coins_6", 240), 14);
  kit::Text(*loadingView_, "text", kit::Key("home_shop_loading"), kit::Light(38), 620);
}

void HomePageShop::OnEnable() {
  // TODO(shop): EventCenter::AddListener(IapEvent::InitFinished, WhileEnabled(), ...): refresh the grid, ShowGrid(true)
}

void HomePageShop::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  UIGlobalVariable::OnEnterShop();
  ShowGrid(false);  // TODO(shop): whether the store is ready; then ShopGridAdapter::RefreshView(selectCommodityType_)
}

void HomePageShop::ShowGrid(bool storeReady) {
  gridArea_->SetActive(storeReady);
  loadingView_->SetActive(!storeReady);
}

void HomePageShop::OnPageDoShowTween(bool, bool) {
  OnPageStartShow(PageType());
  SetVisible(true);
  OnPageShown(PageType());
}

void HomePageShop::OnPageWillHide() {
  AHomePage::OnPageWillHide();
  selectCommodityType_ = SelectCommodityType::None;
}

void HomePageShop::OnPageDoHideTween(bool, bool) {
  if (!initTweenFinished_) SetVisible(false);
}

void HomePageShop::OnTableViewInited() {
  if (std::exchange(initTweenFinished_, true)) return;
  int index = 0;
  for (CellShowTween* cell : GetInChildren<CellShowTween>()) {
    cell->ManualShowHide(false);
    cell->PlayTweenWithIndex(index++);
  }
}
