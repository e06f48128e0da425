#pragma once

#include "ads/AdSources.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Label.h"

class ShopBtnGroup;

/// The level screen's offer of coins for a rewarded ad. It also flies the coins of the shop's free offer.
class ButtonWatchAD : public Node {
 public:
  /// Hidden until this has found that rewarded ads may be offered.
  void TryBtnShow(RewardGameModule module);
  /// The counters that the coins fly to.
  void SetShopBtnGroup(ShopBtnGroup* group);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void UpdateWatchPanle();
  void OnRewardBtnClick();
  void OnRewardFinished();
  void CollectRewardCoinsAnim(int coins);

  Node* watchPanel_ = nullptr;
  Label* rewardCoinNun_ = nullptr;
  Weak<ShopBtnGroup> shopBtnGroup_;
  RewardGameModule gameModule_ = RewardGameModule::MainPlay;
};
