/*
 * Shows the shop grid or a loading view, depending on whether the store is ready. The choice is
 * made each time the page is about to show, and again when the store reports that it is
 * initialised, so a player who waits on the page sees the grid arrive. The page comes in without a
 * tween of its own, and its cells play their entrance once.
 */
#include "home/HomePageShop.h"

#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopGridAdapter.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "ui/UIGlobalVariable.h"
#include "ui/anim/TweenScripts.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(HomePageShop, "UIPrefab/Elements/Home/Shop/Shop");

namespace {
constexpr float kGridWidth = 716;
}  // namespace

void HomePageShop::Build() {
  kit::Backing(*this, kit::Flat({kit::kNight.WithAlpha(0.25f), kit::kNight.WithAlpha(0.55f)}, 0));
  shopGridAdapter_ = &Add<ShopGridAdapter>("grid");
  // Both anchors lie on the vertical centre line, so the negative insets make the width: 358 to
  // each side gives 716.
  shopGridAdapter_->SetAnchors(Align::Bottom, Align::Top)
      .SetInsets({-kGridWidth / 2, -kGridWidth / 2, HomePage::kTopHeight, HomePage::kListBottom});
  shopGridAdapter_->SetPageDragController(&Home().DragController());
  shopGridAdapter_->OnTableViewInited.Add(this, [this] { OnTableViewInited(); });

  loadingView_ = &kit::Column(*this, 28).SetName("loading");
  kit::Hover(kit::Icon(*loadingView_, "picture", "Kit/coins_6", 240), 14);
  kit::Text(*loadingView_, "text", kit::Key("home_shop_loading"), kit::Light(38), 620);
}

void HomePageShop::OnEnable() {
  EventCenter::AddListener(IapEvent::InitFinished, WhileEnabled(), [this] { StartShow(); });
}

void HomePageShop::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  UIGlobalVariable::OnEnterShop();
  StartShow();
}

void HomePageShop::StartShow() {
  const bool storeReady = IAPManager::Instance().CheckIapInitFinish();
  shopGridAdapter_->SetActive(storeReady);
  loadingView_->SetActive(!storeReady);
  shopGridAdapter_->RefreshView(selectCommodityType_);
}

void HomePageShop::OnPageDoShowTween(bool, bool) {
  // Both signals go out in one call, so the home screen's gate shuts and reopens at once.
  OnPageStartShow(PageType());
  SetVisible(true);
  OnPageShown(PageType());
}

void HomePageShop::OnPageWillHide() {
  AHomePage::OnPageWillHide();
  // A chosen commodity type serves one visit only.
  selectCommodityType_ = SelectCommodityType::None;
}

void HomePageShop::OnPageDoHideTween(bool, bool) {
  // Once the grid has been initialised the page stays visible here, and HomePage::ShowPages hides
  // it when the pager rests.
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
