#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/shop/IapEvent.h"
#include "save/SaveRecord.h"

enum class PurchaseFailure;
struct StoreProduct;
struct StorePurchase;

/// The game's side of the store: fills the catalogue, starts purchases and has each paid one granted exactly once.
///
/// A purchase's token is saved in the same frame as its grant, and only then is the store told to forget it. So one
/// that the store still holds at the next start is granted if its token is unknown, and just finished otherwise.
class IAPManager : public Singleton<IAPManager>, SaveRecord {
 public:
  IAPManager() : SaveRecord("iap") {}

  /// Connects to the store; `IapEvent::InitFinished` follows. Once, at start-up, after the tables and the bag.
  void Init();
  bool CheckIapInitFinish() const { return ready_; }
  /// Ends with `IapEvent::PurchaseSuccess` or `PurchaseFail`.
  void Purchase(const std::string& productId);

  /// Marks that the next trip to the background is a purchase's doing; `GamePlay` reads and clears it.
  bool IapToBackGround = false;

 private:
  STORED_VALUE(std::vector<std::string>, GrantedTokens, "granted_tokens");

  void OnProducts(const std::vector<StoreProduct>& products);
  void RestoreSubscription();
  void DeliverUnfinished();
  void Deliver(const StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, PurchaseFailure failure);

  bool ready_ = false;
};
