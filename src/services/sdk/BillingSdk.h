#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/OrderedMap.h"
#include "platform/Signal.h"

/// A product as the store sells it to this player.
struct StoreProduct {
  std::string id, title, isoCurrencyCode;
  float price = 0;
  std::string priceString;
};

/// A purchase that the player has paid for.
struct StorePurchase {
  /// Unique for ever.
  std::string token;
  std::string productId;
};

enum class PurchaseFailure { Cancelled, Unavailable };

/// The store's billing service, as far as the game uses it. Products go by the game's own ids. Main thread only.
class IBillingSdk {
 public:
  /// By product id: its type, and its ids in the stores of Android and iOS.
  using Listings = OrderedMap<std::string, std::vector<std::string>>;

  static std::unique_ptr<IBillingSdk> Create();
  virtual ~IBillingSdk() = default;

  /// Calls back with those that are on sale, in a later frame, once the store can be reached.
  virtual void Connect(OwnerRef owner, const Listings& listings,
                       std::function<void(const std::vector<StoreProduct>&)> onProducts) = 0;
  /// Asks the player to pay; one of the two signals follows.
  virtual void Purchase(const std::string& productId) = 0;
  /// The store keeps a purchase, across restarts, until it is finished.
  virtual std::vector<StorePurchase> UnfinishedPurchases() const = 0;
  virtual void Finish(const std::string& token) = 0;
  virtual bool IsSubscribed(const std::string& productId) const = 0;

  Signal<const StorePurchase&> OnPurchased;
  Signal<const std::string&, PurchaseFailure> OnPurchaseFailed;
};
