/*
 * Carries a purchase from the store's callbacks to its grant, and from there to the store's
 * release of it. `Init` hooks up the callbacks and connects; the product list that comes back
 * fills the catalogue, settles the subscription and sets `ready_`, without which `Purchase` fails
 * at once. New purchases and those left over from an earlier run both pass through `Deliver`,
 * where the saved tokens tell a granted purchase from one still owed.
 */
#include "economy/shop/IAPManager.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/Timer.h"
#include "save/DShop.h"
#include "services/analytics/events/MIAPEs.h"
#include "services/sdk/BillingSdk.h"
#include "services/sdk/Sdk.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingComponet.h"
#include "ui/panel/UIManager.h"
#include "ui/tips/TipsManager.h"

namespace {

/// Long enough for the frame that granted a purchase to have been saved.
constexpr Seconds kFinishDelay = 0.1s;

IBillingSdk& Store() { return Sdk<IBillingSdk>(); }

// Takes a pointer to the field, so that one search serves both product ids and tokens.
bool IsUnfinished(std::string StorePurchase::*field, const std::string& value) {
  return std::ranges::count(Store().UnfinishedPurchases(), value, field) > 0;
}

std::optional<MIAPEs::Product> DescribeForAnalytics(const std::string& productId) {
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(productId);
  if (!item) return std::nullopt;
  return MIAPEs::Product{item->LocalizedPriceString(), item->IsoCurrencyCode(), item->LocalizedPrice(),
                         item->GetConfShopItem().cost, item->GetResidueOpenTime()};
}

}  // namespace

void IAPManager::Init() {
  MIAPEs::Instance().SetCatalogue(DescribeForAnalytics);
  // Both handlers are in place before `Connect`, so nothing that the store reports on connecting
  // is missed.
  Store().OnPurchased.Add(this, [this](const StorePurchase& purchase) { Deliver(purchase); });
  Store().OnPurchaseFailed.Add(
      this, [this](const std::string& productId, PurchaseFailure failure) { OnPurchaseFailed(productId, failure); });
  Store().Connect(this, ShopDataManager::GetShopConfigIdInfo(), [this](const auto& products) { OnProducts(products); });
  TimerManager::Instance().AddCrossNatureDayListener(this, "SubscriptionCrossDayTimer", [this] {
    // A day that changes before the product list has come needs nothing here, as `OnProducts`
    // restores the subscription itself.
    if (ready_) RestoreSubscription();
  });
}

void IAPManager::OnProducts(const std::vector<StoreProduct>& products) {
  auto& shop = ShopDataManager::Instance();
  shop.ClearProduct();
  for (const StoreProduct& product : products) {
    shop.AddProduct(product.id, product.title, product.isoCurrencyCode, product.price, product.priceString);
  }
  // Ahead of the event, so that its listeners find the gift flags worked out.
  RestoreSubscription();
  ready_ = true;
  MIAPEs::Instance().SetShopInit(true);
  EventCenter::Send(IapEvent::InitFinished);
  // Not behind the launch screen: the player should see what arrives.
  Timer::When(
      this, [] { return !LoadingComponet::Instance().IsLoading(); }, [this] { DeliverUnfinished(); });
}

void IAPManager::RestoreSubscription() {
  // One that is still to be delivered takes the way of any new purchase.
  if (!DShop::Instance().Subscriped() && IsUnfinished(&StorePurchase::productId, ShopDataManager::SubscriptionId))
    return;
  // The store's answer overwrites the saved flag both ways: a lapsed subscription ends here, and
  // its waiting gifts with it.
  const bool subscribed = Store().IsSubscribed(ShopDataManager::SubscriptionId);
  DShop::Instance().SetSubscriped(subscribed);
  auto& gifts = IAPSubscriptionManager::Instance();
  // A subscription that is older than this installation has not had its welcome gift here.
  gifts.CanGetSubscriptionSuccessReward = subscribed && !gifts.GotSuccessReward();
  gifts.CanGetSubscriptionDailyReward = subscribed && !gifts.GotDailyRewardToday();
}

void IAPManager::DeliverUnfinished() {
  // A token matters only while the store still holds its purchase. With A and B saved and B and C
  // held, A is dropped, B is just finished, and C is granted.
  auto granted = GrantedTokens();
  std::erase_if(granted, [](const std::string& token) { return !IsUnfinished(&StorePurchase::token, token); });
  SetGrantedTokens(granted);
  for (const StorePurchase& purchase : Store().UnfinishedPurchases()) Deliver(purchase);
}

void IAPManager::Purchase(const std::string& productId) {
  if (!ready_) return OnPurchaseFailed(productId, PurchaseFailure::Unavailable);
  // All of this comes before the call to the store, so an answer that arrives during the call
  // finds it done.
  ShopDataManager::Instance().MarkPurchaseUnderWay(productId);
  IapToBackGround = true;
  UI().ShowPanel<Loading>(Loading::Args{.loadingType = Loading::LoadingType::ShopPurchase});
  Store().Purchase(productId);
}

void IAPManager::Deliver(const StorePurchase& purchase) {
  // Without its product nothing could be granted; the store keeps the purchase for a start that has it.
  if (!ShopDataManager::Instance().GetMShopItemByProductId(purchase.productId, false)) {
    return Logging::Warn("The purchase of {} waits for a catalogue that sells it", purchase.productId);
  }
  // The token goes in before the grant, so a second report of the same purchase skips to the
  // finish.
  if (auto granted = GrantedTokens(); std::ranges::find(granted, purchase.token) == granted.end()) {
    granted.push_back(purchase.token);
    SetGrantedTokens(granted);
    if (purchase.productId == ShopDataManager::SubscriptionId) DShop::Instance().SetSubscriped(true);
    ShopDataManager::Instance().OnPurchaseSuccess(purchase.productId);
  }
  // Reached for known tokens too, which ends a purchase whose finish was lost when the game quit.
  // The token is copied, as `purchase` may be gone when the timer fires.
  Timer::After(this, kFinishDelay, [token = purchase.token] { Store().Finish(token); });
}

void IAPManager::OnPurchaseFailed(const std::string& productId, PurchaseFailure failure) {
  ShopDataManager::Instance().UnmarkPurchaseUnderWay(productId);
  if (failure != PurchaseFailure::Cancelled) TipsManager::ShowTipByTransId("iap_purchase_failed");
  EventCenter::Send(IapEvent::PurchaseFail, productId);
}
