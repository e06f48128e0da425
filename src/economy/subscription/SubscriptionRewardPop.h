#pragma once

#include "ui/panel/TiledBgUI.h"

class PackContents;

/// Another way to hand over the subscription's welcome gift than `IAPSubscriptionManager`'s. It grants the gift as it
/// opens, and leads on to `VipDailyRewardPop`.
class SubscriptionRewardPop : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void OnClaimBtnClick();

  Node* shopCover_ = nullptr;
  PackContents* items_ = nullptr;
};

/// Hands a subscriber the day's coins, however it is closed.
class VipDailyRewardPop : public TiledBgUI {
 public:
  static constexpr int kRewardCoinCount = 100;

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;
};
