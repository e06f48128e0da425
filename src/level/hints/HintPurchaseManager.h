#pragma once

#include "config/HintBtnType.h"
#include "config/tables/Hint.h"
#include "engine/scene/Node.h"
#include "save/ADataPersistance.h"

/// The offer made when a hint cannot be paid for: a pack of it for coins, the detour to the shop when those are short,
/// and the store's hint packs, which take turns in the pop-up.
class HintPurchaseManager : public ADataPersistanceSingleton<HintPurchaseManager> {
 public:
  static constexpr std::string_view CurPurchasePackIndexKey = "CurPurchasePackIndexKey";
  /// What was tapped in the pop-up.
  static constexpr std::string_view kCoinClick = "coinClick", kCloseClick = "closeClick", kShopClick = "shopClick";
  using PurchaseCallback = std::function<void(HINT_BTN_TYPE type, const Hint& granted)>;

  HintPurchaseManager() : ADataPersistanceSingleton("HintPurchaseManager") {}

  /// Once, at start-up.
  void Init();

  bool CanPurchaseByVirtualCurrency(HINT_BTN_TYPE type) const;
  void ShowHintPurchasePanel(HINT_BTN_TYPE type);
  /// Grants the pack without a notice and calls back at once; or, short of coins, opens the shop and comes back to the
  /// pop-up afterwards.
  void TryPurchaseHintByCurrency(HINT_BTN_TYPE type, const PurchaseCallback& onSuccess);
  /// Reopens the pop-up that was left for the shop, if there is one.
  void TryReviewShowPurchase();

  /// The store pack whose turn it is; nothing when the shop shows none.
  std::optional<std::string> GetCurShowProductIdAndGoToNext();
  /// Every shop cell reports its buy button here, in case it is the pop-up's.
  void CheckShopCellAppendClickOnBuyBtnClicked(Node& shopCell);

  // Analytics

  void HintUseFailLogEs(HINT_BTN_TYPE type);
  void PurchaseClickLogEs(std::string_view clickKind, HINT_BTN_TYPE type);
  void PurchasePopOpenLogEs(bool storeReady, HINT_BTN_TYPE type);

 private:
  void TryGetPackProductIds();
  void SetPackIndex(int index);
  void OnIapPurchaseSuccess();
  void OnShopCohortChange();
  void GoToCoinShop(HINT_BTN_TYPE type);

  HINT_BTN_TYPE lastHintBtnType_ = HINT_BTN_TYPE::NONE;
  int curPurchasePackIndex_ = 0;
  /// In the shop's order.
  std::vector<std::string> puchasePackProductIds_;
};
