#pragma once

#include "economy/payreward/PayRewardItem.h"
#include "ui/kit/Buttons.h"

class PayRewardUI;

/// The card of one milestone: its rewards, and a button that collects them or leads to what unlocks them.
class PayRewardItemVisual : public Node {
 public:
  PayRewardItemVisual(PayRewardUI& ui, PayRewardItemPtr item) : ui_(ui), item_(std::move(item)) {}

  const PayRewardItemPtr& Item() const { return item_; }

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void BuildButton();
  void BuildClips();
  void RefreshView();
  /// What is left to spend on a `Recharge` milestone, in the player's currency; 0 for any other.
  float AmountToPay() const;
  kit::Caption ButtonCaption() const;

  void OnClick();
  void PlayLockAnim();
  void GoPay();
  void PlayAd();
  void BuySuccess();
  void GetReward();
  void Leave();

  PayRewardUI& ui_;
  PayRewardItemPtr item_;
  Node *bg_ = nullptr, *btn_ = nullptr, *adObj_ = nullptr, *lockObj_ = nullptr;
  Label *titleText_ = nullptr, *btnText_ = nullptr;
};
