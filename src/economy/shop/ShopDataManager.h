#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/shop/MShopItem.h"
#include "platform/OrderedMap.h"

/// The offer that pops up over a normal level.
enum class SALE_TYPE { NONE, LimitTimePack, SUBSCRIPTION, RetainPack, RecommendPack };

namespace RetainPackTool {
/// The debug log of the offer rules.
void Log(std::string_view message);
}  // namespace RetainPackTool

/// The shop's catalogue: which products show, which offer pops up, and what a completed purchase does. It is empty
/// until the store has reported its products. To buy one, see `IAPManager`.
class ShopDataManager : public Singleton<ShopDataManager> {
 public:
  static constexpr const char* RetainPackId = "word_pack_21";
  static constexpr const char* LimitTimePackId = "word_pack_1";
  static constexpr const char* WordRemoveads = "word_removeads";
  static constexpr const char* SubscriptionId = "word_subscription_1";
  /// What the ids of the piggy bank's and the travel pass's products contain; they are sold on their own screens.
  static constexpr std::string_view CoinBankMark = "piggybank", TravelPassMark = "word_pass";

  // The catalogue

  /// What to register with the store: by row id, the product's type and its ids on Android and on iOS.
  static platform::OrderedMap<std::string, std::vector<std::string>> GetShopConfigIdInfo();
  void ClearProduct() { productIds_.clear(); }
  /// A product without a row in the shop table is logged and left out.
  void AddProduct(const std::string& productId, std::string title, std::string isoCurrencyCode, float price,
                  std::string priceString);
  /// Null outside the catalogue; otherwise good for the rest of the run. `replaceByCountry` answers the variant that
  /// is sold in the player's country.
  const MShopItem* GetMShopItemByProductId(const std::string& productId, bool replaceByCountry = true) const;

  /// What the shop shows this player now, in display order.
  std::vector<std::string> GetShowProductIDs() const;
  bool IsProductShowInShop(std::string_view productId) const;
  /// Whether a timed offer is among them.
  bool HasPromotionProduct() const;
  /// The seconds left of the timed offer among them that ends first, or -1 when there is none.
  int64_t PromotionSecondsLeft() const;

  // Offers

  /// The caller must show what it answers: the subscription is chosen only once.
  SALE_TYPE MainPlayUIShopSaleType();
  bool IsRetainPackShow();
  bool IsLimitTimePackShow() const;
  bool SubscriptionShow() const;
  void TryShowLimitTimePack();
  void ShowLimitTimePack();
  static bool IsCostUser();
  static bool IsBoughtRetainPack();
  /// Whether leaving the shop may offer free coins for an ad.
  bool CanShowAdPopUI() const;

  // Purchases

  void MarkPurchaseUnderWay(const std::string& productId) { purchasesUnderWay_.push_back(productId); }
  void UnmarkPurchaseUnderWay(const std::string& productId);
  /// Books the purchase, grants it and sends `IapEvent::PurchaseSuccess`. `IAPManager` calls it once for each.
  void OnPurchaseSuccess(const std::string& productId);
  /// What was bought since `ClearPurchaseLists`, which the shop pop-up calls as it opens.
  const std::vector<std::string>& PurchaseSuccessList() const { return purchaseSuccessList_; }
  void ClearPurchaseLists();

 private:
  std::vector<std::string> ListProducts(bool withLimitTimePack) const;
  static void TryUploadQvCostProperty(const MShopItem& item);
  void Deliver(const std::string& productId);
  static void MarkPurchase(const std::string& productId);

  std::map<std::string, MShopItem> productInfos_;
  /// In the store's order.
  std::vector<std::string> productIds_;
  std::vector<std::string> purchaseSuccessList_, purchasesUnderWay_;
};
