/*
 * Shows the product grid or a loading picture on one shelf, never both, below a header with the
 * currency counters. Opening hides the two and clears the purchase lists; ShowShop then picks one,
 * called by a short timer and again when the store reports that it has finished initialising. A
 * flag keeps the grid from being filled twice in one opening. Closing reports the purchases made
 * since, and the hide animation may lead on to an ad reward.
 */
#include "economy/shop/PopShopV1.h"

#include "core/EventKeys.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/freecoins/ShopADReward.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/shop/ShopGridAdapter.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/UIGlobalVariable.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL_AT(PopShopV1, "UIPrefab/Panels/ShopV1", PanelLayer::PopFunc, PanelEffect::Black, false);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 counters{0, -8}; } kPlaces;

constexpr Seconds kShowShopDelay = 0.05s;
constexpr float kWidth = 706, kShelfWidth = 660, kCountersHeight = 96, kShadeFeather = 90;
/// What the counters, the frame and the margins take of the panel's height.
constexpr float kAroundShelf = 290;

}  // namespace

void PopShopV1::Build() {
  // Keeps the top bar of the screen below from showing through the counters.
  header_ = &Add("header").SetAnchors(Align::TopLeft, Align::TopRight).SetInsets({.bottom = -kCountersHeight});
  ShapeStyle shade = kit::Flat(kit::kNight, 0);
  shade.feather = kShadeFeather;
  // Negative insets carry the shade past the header: 90 at the left and right, the feather's own
  // width, 290 at the top and 45 at the bottom.
  kit::Backing(*header_, shade).Stretch({-kShadeFeather, -kShadeFeather, -kAroundShelf, -kShadeFeather / 2});

  Node& body = kit::Dialog(*this, kit::Key("main_shop"), {.width = kWidth, .onClose = [this] { OnCloseClick(); }});
  Find("dialog")->Stretch({.top = kCountersHeight});
  body.Get<Stack>()->Layout().padding = {.top = 2, .bottom = 2};
  shelf_ = &body.Add("shelf");
  shopGridAdapter_ = &shelf_->Add<ShopGridAdapter>("grid");
  shopGridAdapter_->Stretch();

  loadingView_ = &kit::Column(*shelf_, 28).SetName("loading");
  kit::Hover(kit::Icon(*loadingView_, "picture", "Kit/coins_6", 240), 14);
  kit::Text(*loadingView_, "text", kit::Key("home_shop_loading"), kit::Ink(36), 560);

  shopBtnGroup_ = &header_->Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("ShopV1");
  shopBtnGroup_->SetPivot(Align::Center).SetAnchor(Align::Center).SetPosition(kPlaces.counters);
}

void PopShopV1::LayoutPanel() {
  TiledBgUI::LayoutPanel();
  // The shelf takes what is left of the panel's height: a panel 1280 high gives it 990.
  shelf_->Sized(kShelfWidth, Size().y - kAroundShelf);
}

void PopShopV1::OnOpen(const PanelData& data) {
  UIGlobalVariable::OnEnterShop();
  MIAPEs::Instance().ShowShop();
  ShopDataManager::Instance().ClearPurchaseLists();
  // Listening starts before the delayed first look, so a store that becomes ready at any moment in
  // between is not missed.
  EventCenter::AddListener(IapEvent::InitFinished, WhileOpen(), [this] { ShowShop(); });
  shopBtnGroup_->RefreshBtnText();
  kit::FadeIn(*header_);

  selectCommodityType_ = data.Or(SelectCommodityType::None);
  initedTableView_ = false;
  shopGridAdapter_->SetDistance(0);
  shopGridAdapter_->SetActive(false);
  loadingView_->SetActive(false);
  Timer::After(WhileOpen(), kShowShopDelay, [this] { ShowShop(); });
}

void PopShopV1::ShowShop() {
  const bool ready = IAPManager::Instance().CheckIapInitFinish();
  loadingView_->SetActive(!ready);
  shopGridAdapter_->SetActive(ready);
  // The exchange runs only once the store is ready, so a call made while it is loading leaves the
  // flag unset and the later one still fills the grid.
  if (ready && !std::exchange(initedTableView_, true)) shopGridAdapter_->RefreshView(selectCommodityType_);
}

void PopShopV1::OnCloseClick() {
  MIAPEs::Instance().LeaveShop(Text::Join(ShopDataManager::Instance().PurchaseSuccessList(), ""));
  Close();
}

void PopShopV1::DoHideTween(PanelTween tween) {
  // Asked as the hiding starts, but the reward panel waits for the animation's end.
  if (ShopDataManager::Instance().CanShowAdPopUI()) {
    HideAnimFinishedCallBack.Add(this, [] { UI().ShowPanel<ShopADReward>(); });
  }
  kit::FadeOut(*header_);
  TiledBgUI::DoHideTween(tween);
}

void PopShopV1::OnClose(const PanelData&) { EventCenter::Send(EventKeys::EventOnBuildShopBtnCanClick); }
