#pragma once

#include "economy/shop/ShopWidgets.h"

/// The body of a dialog that offers one pack: its picture on a lit stage, its discount, what it holds, its old price
/// and the button, named "buy", with the real one.
class PackOfferView : public Node {
 public:
  explicit PackOfferView(Action onBuy) : onBuy_(std::move(onBuy)) {}

  /// `look` is 1, 2 or else 3; they differ in colour, and the first wears a second badge.
  void Show(const MShopItem& item, int look);
  /// For a timed offer: starts its period, unless that is running, and counts it down.
  void StartCountdown(const MShopItem& item, Action onExpired);

 protected:
  void Build() override;

 private:
  void BuildStage(float width);

  Action onBuy_;
  Shape* stage_ = nullptr;
  Image* picture_ = nullptr;
  ShopDiscountTip *discountTip_ = nullptr, *discountTipCopy_ = nullptr;
  OfferCountdown* countdown_ = nullptr;
  PackContents* contents_ = nullptr;
  OldPrice* oldPrice_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
};
