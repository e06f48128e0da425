/*
 * Puts the same subscription offer into two panels, one for the shop and one that pops up over a
 * level. Both build it through `BuildOffer`, refresh it on opening and close at once if there is
 * nothing to sell. They differ in layer and entrance, and only the pop-up logs its opening and
 * closing.
 */
#include "economy/subscription/SubscriptionPop.h"

#include "economy/shop/ShopDataManager.h"
#include "economy/subscription/SubscriptionInner.h"
#include "engine/Engine.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(SubscriptionPop, PanelLayer::Pop, PanelEffect::Black);
REGISTER_PANEL(IapSubscriptionPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr Seconds kSlideTime = 0.4s;

SubscriptionInner& BuildOffer(UIPanel& panel) {
  auto& body =
      kit::Dialog(panel, kit::Key("shop_vip_club"), {.tone = kit::Purple, .onClose = [&panel] { panel.Close(); }});
  return body.Add<SubscriptionInner>("subscription");
}

void LogOfferWindow(bool open) {
  // The event carries the price, so nothing is logged while the catalogue lacks the product.
  if (const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(ShopDataManager::SubscriptionId))
    MIAPEs::Instance().IapPopNewCloseOrShow(open, ShopDataManager::SubscriptionId, item->LocalizedPriceString());
}

}  // namespace

void SubscriptionPop::Build() { inner_ = &BuildOffer(*this); }

void SubscriptionPop::OnOpen(const PanelData&) {
  if (!inner_->RefreshInfo()) return Close();
  // Starts one canvas height below its place and slides up to it.
  Tween::Shift(*Find("dialog"), {}, kSlideTime).From(Vec2{0, -Screen::CanvasSize().y}).SetEase(Ease::OutSine);
}

void IapSubscriptionPop::Build() { inner_ = &BuildOffer(*this); }

void IapSubscriptionPop::OnOpen(const PanelData&) {
  LogOfferWindow(true);
  if (!inner_->RefreshInfo()) Close();
}

void IapSubscriptionPop::DoHideTween(PanelTween tween) {
  // Called as hiding begins, so it does not wait for the hide animation that the base class plays.
  PopOperationManager::Instance().TryShow();
  LogOfferWindow(false);
  TiledBgUI::DoHideTween(tween);
}
