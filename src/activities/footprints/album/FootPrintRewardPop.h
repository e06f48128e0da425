#pragma once

#include "config/tables/Hint.h"
#include "ui/panel/UIPanel.h"

class ShopBtnGroup;

/// Presents the reward for a finished country, which its opener has already granted.
class FootPrintRewardPop : public UIPanel {
 public:
  /// Right after opening. With `needBox` a gift box bursts open first.
  void SetRewards(const std::vector<Hint>& rewards, bool needBox);
  /// Runs once, when this visit ends.
  void SetHideCallBack(OwnerRef owner, Action callback) { hideCallBack_.Add(std::move(owner), std::move(callback)); }

  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void LayOutRewards(const std::vector<Hint>& rewards);
  void PlayBoxOpen();
  void PlayRewardShow();
  void OnClaimClicked();

  Node *effectPanel_ = nullptr, *rewardPanel_ = nullptr, *allRewardsContent_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  /// The coins among the rewards, and the icon that they fly from.
  int coinNum_ = 0;
  Node* coinIcon_ = nullptr;
  /// Claiming waits while something moves.
  bool tweening_ = false;
  Signal<> hideCallBack_;
};
