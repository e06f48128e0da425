/*
 * Keeps the products that the store has reported, decides which of them the shop lists and which
 * offer is due, and books and delivers what is bought. AddProduct fills the catalogue; until then
 * every listing is empty, and the offer checks that rely on one refuse. ListProducts is the one
 * place that filters and sorts, and both the shop and those checks go through it. A completed
 * purchase enters at OnPurchaseSuccess, which books its cost, delivers it, marks it and announces
 * it in that order. Progress and purchase counts live in the save singletons, while two lists here
 * track recent purchases.
 */
#include "economy/shop/ShopDataManager.h"
#include "level/daily/DailyCalendarPanel.h"

#include <algorithm>
#include <cmath>

#include "activities/core/ActivityFeature.h"
#include "ads/GameAdManager.h"
#include "config/GameSettingManager.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/payreward/PayRewardEvent.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "economy/shop/IapPackPops.h"
#include "economy/shop/IapSuccessPop.h"
#include "economy/tiers/UserIdentityControllers.h"
#include "engine/Engine.h"
#include "platform/Text.h"
#include "save/DAssets.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"
#include "ui/UIGlobalVariable.h"
#include "ui/panel/UIManager.h"
#include "ui/tips/TipsManager.h"

namespace {

constexpr std::string_view kCoinBankMark = ShopDataManager::CoinBankMark,
                           kTravelPassMark = ShopDataManager::TravelPassMark;
/// Building material is kept with the decoration's assets, not in the bag.
constexpr std::string_view kLumber = "item_5";

bool Lists(const std::vector<std::string>& ids, std::string_view id) { return std::ranges::find(ids, id) != ids.end(); }

int TopLevel() { return DPlayData::Instance().TopLevel(); }

/// Everything shows, open for sale or not, but for what can be owned only once.
bool ShowsAmongAllItems(const MShopItem& item) {
  const std::string& id = item.ProductID();
  if (id == ShopDataManager::WordRemoveads) return DShop::Instance().GetItemPurchaseTimes(id) <= 0;
  // The subscription goes once the player has it; every product other than these two passes.
  return id != ShopDataManager::SubscriptionId || !DShop::Instance().Subscriped();
}

bool ShowsAmongOpenItems(const MShopItem& item) {
  const std::string& id = item.ProductID();
  if (!item.CheckItemOpen()) return false;
  // Once open, the ad removal depends on the switch alone; unlike the list of all items, this one
  // does not ask how often it was bought.
  if (id == ShopDataManager::WordRemoveads) return GameSettingManager::Instance().GetRemoveAdsSwitch() != 0;
  return id != "word_wheel_1" && id != "word_wheel_2" && id != "word_wheel_3" && !Text::Contains(id, "lumber") &&
         !Text::Contains(id, kCoinBankMark);
}

/// Answers what was granted: the contents, with a subscriber's extra share.
std::vector<Hint> GrantContents(const MShopItem& item) {
  std::vector<Hint> granted;
  for (const auto& [id, num] : item.Contents()) {
    // An unknown item is logged and skipped, so the rest of a paid product still reaches the
    // player.
    if (!DataItem::Get(id)) {
      Logging::Error("The product {} holds the unknown item {}", item.ProductID(), id);
      continue;
    }
    const auto listed = static_cast<float>(Text::ParseInt(num).value_or(0));
    // Rounds up, so a fraction favours the player: 25 at a factor of 1.1 is 27.5 and gives 28. An
    // amount that is not a number counts as 0.
    const auto count = static_cast<int>(std::ceil(listed * IAPSubscriptionManager::GetRewardMoreOff()));
    if (ItemIdConvertUtil::Int2StringItemId(id) == kLumber) {
      DAssets::Instance().IncNewItem(std::string(kLumber), count, true);
    } else {
      BagManager::Instance().AddItem(id, count, true, "purchase_" + item.ProductID());
    }
    // Holds the raised count, which is what the success pop-up is given to show.
    granted.push_back({id, count});
  }
  return granted;
}

void ReportRevenue(const DataShop& row) {
  SysModules::Instance().CommerceReport().TriggerEvent(CommerceEvent::AnyIAP, 1);
  // Reports the table's cost, in US dollars, and not the localized price that the player saw.
  Analysis::Logger::LogPurchase(row.cost, {{"af_customer_user_id", PlayerInfo::Instance().GetUserUniqueIdentiferCode()},
                                           {"af_content_id", row.product_id},
                                           {"af_currency", "USD"},
                                           {"af_revenue", Text::ToString(row.cost)}});
}

}  // namespace

void RetainPackTool::Log(std::string_view message) { Logging::Debug("RetainPackLog   {}", message); }

// The catalogue

OrderedMap<std::string, std::vector<std::string>> ShopDataManager::GetShopConfigIdInfo() {
  OrderedMap<std::string, std::vector<std::string>> info;
  for (const DataShop* row : DataShop::GetList()) {
    // A row needs the ids of both platforms to be passed on. The values keep a fixed order: type,
    // product_id, product_id_ios.
    if (row->product_id.empty() || row->product_id_ios.empty()) continue;
    info[row->id] = {row->productType, row->product_id, row->product_id_ios};
  }
  return info;
}

void ShopDataManager::AddProduct(const std::string& productId, std::string title, std::string isoCurrencyCode,
                                 float price, std::string priceString) {
  const DataShop* row = DataShop::Get(productId);
  // A product without a row is logged and left out, since an MShopItem is built on its row.
  if (!row) return Logging::Error("The store's product {} has no row in the shop table", productId);
  productInfos_.insert_or_assign(
      productId, MShopItem(*row, std::move(title), std::move(isoCurrencyCode), price, std::move(priceString)));
  // The id is listed after its entry exists: ListProducts looks each listed id up with at, which
  // throws when there is none.
  productIds_.push_back(productId);
}

const MShopItem* ShopDataManager::GetMShopItemByProductId(const std::string& productId, bool replaceByCountry) const {
  const auto found =
      productInfos_.find(replaceByCountry ? QvConfigManager::Instance().GetRealShopIdByCountry(productId) : productId);
  // The pointer leads into the catalogue, which keeps ownership; an unknown id gives null.
  return found == productInfos_.end() ? nullptr : &found->second;
}

std::vector<std::string> ShopDataManager::GetShowProductIDs() const {
  return ListProducts(DShop::Instance().CanShowLimitTimePack());
}

std::vector<std::string> ShopDataManager::ListProducts(bool withLimitTimePack) const {
  if (productIds_.empty()) return {};
  // One setting picks the rule for the whole list: everything but what is already owned, or just
  // what is open for sale.
  const auto shows =
      GameSettingManager::Instance().GetShopAllItemShow() == 1 ? ShowsAmongAllItems : ShowsAmongOpenItems;
  const bool newCurrencyUser = QvConfigManager::Instance().NewCurrencyUser();
  const auto newCurrencyProducts = QvConfigManager::Instance().GetShopProducts();

  std::vector<std::string> ids;
  for (const std::string& id : productIds_) {
    const MShopItem& item = productInfos_.at(id);
    // The coin bank and the travel pass sell on their own screens.
    if (item.GetConfShopItem().is_enable == 0 || Text::Contains(id, kCoinBankMark) ||
        Text::Contains(id, kTravelPassMark))
      continue;
    if (id == LimitTimePackId && !withLimitTimePack) continue;
    // The equality splits the products in two: new-currency users get those on the configured
    // list, everyone else those that are not on it.
    if (shows(item) && Lists(newCurrencyProducts, id) == newCurrencyUser) ids.push_back(id);
  }
  ShopUserIdentityController::Instance().FilterNeedShowProductIds(ids);
  // Sorts by the table's order. Being stable, it leaves products of equal order in the sequence
  // they already had.
  std::ranges::stable_sort(ids, {},
                           [&](const std::string& id) { return productInfos_.at(id).GetConfShopItem().order; });
  return ids;
}

bool ShopDataManager::IsProductShowInShop(std::string_view productId) const {
  return Lists(GetShowProductIDs(), productId);
}

bool ShopDataManager::HasPromotionProduct() const { return PromotionSecondsLeft() >= 0; }

int64_t ShopDataManager::PromotionSecondsLeft() const {
  // The -1 means that nothing timed is listed, which is how HasPromotionProduct tells; 0 seconds
  // left still counts as a promotion. With 300 and 120 seconds left the answer is 120.
  int64_t soonest = -1;
  for (const std::string& id : GetShowProductIDs()) {
    const MShopItem* item = GetMShopItemByProductId(id);
    if (!item || !item->IsTimeLimit()) continue;
    const int64_t left = item->GetResidueOpenTime();
    if (soonest < 0 || left < soonest) soonest = left;
  }
  return soonest;
}

// Offers

SALE_TYPE ShopDataManager::MainPlayUIShopSaleType() {
  // The checks below run in order of priority and the first that is due wins. Asking is not free
  // of effects: some answers are recorded as they are given, so the caller should show what it
  // gets.
  if (!IAPManager::Instance().CheckIapInitFinish() || GameSettingManager::Instance().GetShopSwitsh() == 0 ||
      UI().GetLayerPanelCount(PanelLayer::Pop) > 0) {
    Logging::Debug("No offer: the store is not ready, the shop is off or a pop-up is open");
    return SALE_TYPE::NONE;
  }
  if (IsRetainPackShow()) return SALE_TYPE::RetainPack;
  if (IsLimitTimePackShow()) return SALE_TYPE::LimitTimePack;
  if (SubscriptionShow()) {
    // The subscription is marked as opened on being chosen; SubscriptionShow refuses after that,
    // and later calls pass on to the next offer.
    DShop::Instance().SetIapSubscriptionShowTime(static_cast<int>(Tools::GetCurrentTimeUnix()));
    DShop::Instance().SetIapSubscriptionOpened(true);
    return SALE_TYPE::SUBSCRIPTION;
  }
  if (RecommendPackManager::Instance().IsShowRecommendPack()) return SALE_TYPE::RecommendPack;
  return SALE_TYPE::NONE;
}

bool ShopDataManager::IsRetainPackShow() {
  const auto refuse = [](std::string_view reason) {
    RetainPackTool::Log(reason);
    return false;
  };
  // Each refusal is logged with its reason, and the first that applies ends the check. The shop's
  // list is asked last, as it is the costly one to build.
  if (IsCostUser()) return refuse("the player has paid");
  if (DShop::Instance().IsRetainPackShowed()) return refuse("it was shown before");
  if (TopLevel() < QvConfigManager::Instance().GetTopicShopPackPopLevel()) return refuse("the level is too low");
  if (!IsProductShowInShop(RetainPackId)) return refuse("the shop does not list it");
  RetainPackTool::Log("it is due");
  // A positive answer also saves the level with RecommendPackManager, so this is more than a
  // query.
  RecommendPackManager::Instance().SaveShowCDLevel();
  return true;
}

bool ShopDataManager::IsLimitTimePackShow() const {
  if (IsCostUser() || DShop::Instance().IsLimitTimePackShowed()) return false;
  const int retainLevel = DShop::Instance().RetainPackShowLevel();
  // Counted from the level at which the retain pack was shown: shown at 20 with a wait of 5, this
  // pack is due from 25. A level of 0 or less there refuses it.
  const int dueLevel = retainLevel + QvConfigManager::Instance().GetTopicShopPack1UIShowAfterLevels();
  // The shop lists the pack only once it has been offered, so ask whether it would.
  return retainLevel > 0 && TopLevel() >= dueLevel && Lists(ListProducts(/*withLimitTimePack=*/true), LimitTimePackId);
}

bool ShopDataManager::SubscriptionShow() const {
  const DShop& shop = DShop::Instance();
  return !shop.Subscriped() && TopLevel() >= GameSettingManager::Instance().GetSubscriptionStartLevel() &&
         !shop.IapSubscriptionOpened() && IsProductShowInShop(SubscriptionId);
}

void ShopDataManager::TryShowLimitTimePack() {
  if (IsLimitTimePackShow()) ShowLimitTimePack();
}

void ShopDataManager::ShowLimitTimePack() {
  // The first flag lets GetShowProductIDs list the pack in the shop; the second makes
  // IsLimitTimePackShow refuse from now on. Both are set before the pop-up opens.
  DShop::Instance().SetCanShowLimitTimePack(true);
  DShop::Instance().SetIsLimitTimePackShowed(true);
  UI().ShowPanel<IapNovicePackPop>();
  RecommendPackManager::Instance().SaveShowCDLevel();
}

bool ShopDataManager::IsCostUser() { return DPlayData::Instance().TotalCost() > 0; }

bool ShopDataManager::IsBoughtRetainPack() { return DShop::Instance().GetItemPurchaseTimes(RetainPackId) > 0; }

bool ShopDataManager::CanShowAdPopUI() const {
  // A purchase since the lists were last cleared, which the shop panel does on opening, rules the
  // ad offer out.
  if (UIGlobalVariable::IsInterceptShowShopAdReward || !purchaseSuccessList_.empty()) return false;
  if (DailyCalendarPanel::IsOpen) return false;
  return GameAdManager::Instance().CanShowRewadBtn(RewardGameModule::MainPlay) && GameAdManager::CheckRewardCanShow();
}

// Purchases

void ShopDataManager::UnmarkPurchaseUnderWay(const std::string& productId) {
  // Removes a single entry, so a second purchase of the same product that is still under way keeps
  // its own.
  const auto entry = std::ranges::find(purchasesUnderWay_, productId);
  if (entry != purchasesUnderWay_.end()) purchasesUnderWay_.erase(entry);
}

void ShopDataManager::ClearPurchaseLists() {
  purchaseSuccessList_.clear();
  purchasesUnderWay_.clear();
}

void ShopDataManager::OnPurchaseSuccess(const std::string& productId) {
  const MShopItem* item = GetMShopItemByProductId(productId);
  if (item) TryUploadQvCostProperty(*item);
  // Any purchase turns the ads off, not just that of the ad removal. The banner is hidden before
  // the resize so that the screens lay out without it.
  if (!DUser::Instance().NoAds()) {
    DUser::Instance().SetNoAds(true);
    GameAdManager::Instance().HideBanner();
    Engine::OnResize()();  // The screens gain the room that they kept for the banner.
  }
  if (item) {
    // From here on IsCostUser holds for a product with a cost, which ends the retain and
    // limited-time offers.
    DPlayData::Instance().AddCost(item->GetConfShopItem().cost);
    DPlayData::Instance().AddLocalizedPrice(item->LocalizedPrice());
  } else {
    Logging::Error("The purchase of {} cannot be booked: the catalogue lacks it", productId);
  }
  EventCenter::Send(PayRewardEvent::AddCost);
  // Done even for a product that the catalogue lacks: it was paid for, so it still counts as a
  // success, and only its cost goes unbooked.
  purchaseSuccessList_.push_back(productId);
  if (item) RecommendPackManager::Instance().AddPurchasedProductId(item->ProductID());

  Deliver(productId);
  MarkPurchase(productId);
  // Sent after delivery and marking, so listeners find the goods granted and the purchase
  // recorded.
  EventCenter::Send(IapEvent::PurchaseSuccess, productId);

  // Revenue is reported just for a purchase that was marked as under way; a success that arrives
  // without the mark is delivered but not reported.
  if (!Lists(purchasesUnderWay_, productId)) return;
  UnmarkPurchaseUnderWay(productId);
  if (item) ReportRevenue(item->GetConfShopItem());
}

void ShopDataManager::TryUploadQvCostProperty(const MShopItem& item) {
  for (const auto key : {QvUserPropertyKey::MaxPay, QvUserPropertyKey::AccumulatedPay}) {
    // Both properties are sent the cost of this one purchase; no maximum or total is worked out
    // here.
    EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, key, item.GetConfShopItem().cost);
  }
}

void ShopDataManager::Deliver(const std::string& productId) {
  // The first branch that matches takes the product. Features without a Deliver function are
  // passed over, and the search stops at the first that answers true, so the general grant below
  // cannot deliver the product again.
  if (productId == WordRemoveads) {
    TipsManager::ShowTipByTransId("iap_purchase_successful");
  } else if (productId == SubscriptionId) {
    IAPSubscriptionManager::Instance().GetRestorePurchaseSuccessReward();
  } else if (std::ranges::any_of(ActivityFeature::All(), [&](const ActivityFeature* feature) {
               return feature->Deliver && feature->Deliver(productId);
             })) {
    // The piggy bank's, a prize wheel's or the travel pass's, each delivered by its feature.
  } else if (const MShopItem* item = GetMShopItemByProductId(productId, false)) {
    // The lookup above takes the id as it was bought, with no mapping by country. The contents are
    // granted before the pop-up that presents them, so they do not depend on it being seen.
    std::vector<Hint> granted = GrantContents(*item);
    UI().HidePanel<IapNovicePackPop>();
    IapSuccessPop::Present({productId, std::move(granted)});
  }
}

void ShopDataManager::MarkPurchase(const std::string& productId) {
  DShop::Instance().MarkItemPurchase(productId);
  DShop::Instance().MarkItemDayPurchase(productId);
}
