#pragma once

#include "core/Singleton.h"

/// Reports what the player does in the shop and its offer windows, and remembers where the shop was opened from.
class MIAPEs : public Singleton<MIAPEs> {
 public:
  /// What the store and the shop's table say about a product.
  struct Product {
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    float localizedPrice = 0;
    /// In US dollars; nothing for a product without a table row.
    std::optional<float> cost;
    /// The seconds left of an offer.
    int64_t residueOpenTime = 0;
  };
  using Catalogue = std::function<std::optional<Product>(const std::string& productId)>;

  /// Says where products are looked up. An event about an unknown product goes without the product's fields.
  void SetCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }
  /// Whether the store has loaded its products.
  void SetShopInit(bool loaded) { shopInit_ = loaded; }
  void Init() { SetShopInit(false); }

  /// Notes which level screen is showing. `isPassivity`: the shop opens because coins ran short.
  void SetShopEsSource(bool isPassivity);
  /// "MainPlayGround", "MainPlayGroundDailyV2" or empty.
  const std::string& GetViewName() const { return viewName_; }

  void ShowShop() const;
  /// `itemsPurchased`: the ids of what was bought during the visit, run together.
  void LeaveShop(std::string_view itemsPurchased) const;

  void IapPopNewCloseOrShow(bool open, const std::string& productId, std::string_view priceText) const;
  void IapPopNewClilckBuy(const std::string& productId) const;
  /// The window after a purchase opened (tag 0) or was collected (tag 1).
  void IapSuccessRs(int tag, const std::string& productId) const;

  void IapPopAdCloseOrShow(bool open) const;
  void IapRmAdClickBuy() const;

 private:
  std::optional<Product> Find(const std::string& productId) const;

  Catalogue catalogue_;
  std::string viewName_;
  std::optional<std::string> shopEsSource_;
  bool shopInit_ = false;
};
