#pragma once

#include "economy/counters/ShopBtnBase.h"

/// The counters of one screen, named "coins" and "diamonds", in a row. It starts out in its parent's upper right
/// corner; in a pop-up's style, each stands over the same counter of the bar below it while that one shows.
///
///     shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
///     shopBtnGroup_->InitBtnGroup("GiftOpenPop");
class ShopBtnGroup : public Node {
 public:
  explicit ShopBtnGroup(bool withDiamonds = true);

  /// Gives the counters the look and the taps that ShopBtnGroup.cpp lists for that screen.
  void InitBtnGroup(std::string_view panelName);

  ShopBtnBase* CoinBtn() const { return coinBtn_; }
  /// Null in a group without diamonds.
  ShopBtnBase* DiamondBtn() const { return diamondBtn_; }

  void RefreshBtnText();
  void RefreshCoinBtnText() { coinBtn_->RefreshNum(); }
  void RefreshDiamondBtnText();

 protected:
  void LateUpdate() override;

 private:
  ShopBtnBase *coinBtn_ = nullptr, *diamondBtn_ = nullptr;
};

/// On a `ShopBtnGroup`: showers its coin counter with coins, which start at one node and fly under another.
class ShopBtnFlyEffectController : public Component {
 public:
  ShopBtnFlyEffectController(Node* start, Node* effectParent) : start_(start), effectParent_(effectParent) {}

  /// Calls back when the last has landed.
  void FlyCoin(OwnerRef owner, int coinEffectCount, Action callBack);

 private:
  Weak<Node> start_, effectParent_;
};
