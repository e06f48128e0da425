#pragma once

#include "ui/panel/TiledBgUI.h"

class SubscriptionInner;

/// Sells the subscription to a player who has tapped its cell in the shop.
class SubscriptionPop : public TiledBgUI {
 public:
  bool ForbidBanner() const override { return true; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  SubscriptionInner* inner_ = nullptr;
};

/// The same as an offer that pops up, once, over a level.
class IapSubscriptionPop : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void DoHideTween(PanelTween tween) override;

 private:
  SubscriptionInner* inner_ = nullptr;
};
