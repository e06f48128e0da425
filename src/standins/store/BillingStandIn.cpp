/*
 * Sells the shop table's products without taking money. Purchase checks the request, opens the
 * payment sheet, and then either charges or fails; the results go out later through OnPurchased
 * and OnPurchaseFailed, after Purchase has returned. A charge leaves a token in the saved list of
 * unfinished purchases, where it stays until Finish is called with it. Connect fills the product
 * list, so before that every purchase is refused.
 */
#include "config/tables/ShopTables.h"
#include "core/PriceTool.h"
#include "engine/Timer.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "save/SaveRecord.h"
#include "services/sdk/BillingSdk.h"
#include "standins/StandInLog.h"
#include "standins/store/PaymentSheet.h"

namespace {

constexpr const char* kService = "store";
/// From the player's yes to the store's answer.
constexpr Seconds kProcessingTime = 0.8s;

/// A store that charges nothing. It sells at the shop table's dollar prices, needs the device's network to be up, and
/// renews a subscription for ever. A token is the product's id, "#" and a serial number.
class BillingStandIn : public IBillingSdk, public Owner, SaveRecord {
 public:
  BillingStandIn() : SaveRecord("standins.store") {}

  void Connect(OwnerRef owner, const Listings& listings,
               std::function<void(const std::vector<StoreProduct>&)> onProducts) override {
    for (const auto& listing : listings) {
      const DataShop* row = DataShop::Get(listing.first);
      // A listing without a row in the shop table is left out, which is why Charge and the payment
      // sheet rely on finding the row of a product on sale.
      if (!row) continue;
      products_.push_back({row->id, row->pack_name, "USD", row->cost, PriceTool::PriceText(row->cost, "USD")});
    }
    Timer::When(std::move(owner), Network::IsReachable, [this, onProducts] { onProducts(products_); });
  }

  void Purchase(const std::string& productId) override {
    const auto product = std::ranges::find(products_, productId, &StoreProduct::id);
    // An unfinished purchase blocks only its own product, while an unanswered sheet blocks all of
    // them.
    const bool busy = (sheet_ && !sheet_->IsAnswered()) ||
                      std::ranges::count(UnfinishedPurchases(), productId, &StorePurchase::productId) > 0;
    if (product == products_.end() || busy || IsSubscribed(productId) || !Network::IsReachable()) {
      return Fail(productId, PurchaseFailure::Unavailable);
    }
    sheet_ = &Scene::Root().Add<PaymentSheet>("PaymentSheet", *product, [this, productId](bool paid) {
      paid ? Charge(productId) : Fail(productId, PurchaseFailure::Cancelled);
    });
  }

  std::vector<StorePurchase> UnfinishedPurchases() const override {
    std::vector<StorePurchase> purchases;
    // Cuts at the last '#', so gems#7 gives gems, and an id that itself contains the sign stays
    // whole: a#b#7 gives a#b.
    for (const std::string& token : Unfinished()) purchases.push_back({token, token.substr(0, token.rfind('#'))});
    return purchases;
  }

  void Finish(const std::string& token) override {
    auto tokens = Unfinished();
    if (std::erase(tokens, token) == 0) return;
    SetUnfinished(tokens);
    StandInLog::Record(kService, "finish", {{"token", token}});
  }

  bool IsSubscribed(const std::string& productId) const override { return Subscription() == productId; }

 private:
  STORED_VALUE(std::vector<std::string>, Unfinished, "unfinished");
  STORED_VALUE(std::string, Subscription, "subscription");

  void Charge(const std::string& productId) {
    const StorePurchase purchase{productId + "#" + std::to_string(Increment("serial")), productId};
    auto tokens = Unfinished();
    tokens.push_back(purchase.token);
    // Saved before the processing delay, so a game that ends within it still finds the purchase
    // among the unfinished ones at the next start.
    SetUnfinished(tokens);
    // There is room for one subscription; a new one takes the place of the last.
    if (DataShop::Get(productId)->productType == "subscription") SetSubscription(productId);
    StandInLog::Record(kService, "charge", {{"token", purchase.token}});
    Timer::After(this, kProcessingTime, [this, purchase] { OnPurchased(purchase); });
  }

  void Fail(const std::string& productId, PurchaseFailure failure) {
    StandInLog::Record(kService, failure == PurchaseFailure::Cancelled ? "cancel" : "refuse", {{"product", productId}});
    // Waits a frame so that Purchase returns before its failure is reported.
    Timer::NextFrame(this, [=, this] { OnPurchaseFailed(productId, failure); });
  }

  std::vector<StoreProduct> products_;
  Weak<PaymentSheet> sheet_;
};

}  // namespace

std::unique_ptr<IBillingSdk> IBillingSdk::Create() { return std::make_unique<BillingStandIn>(); }
