#pragma once

#include "level/grid/UICollectItemBase.h"

/// The sun of a daily level over its cell: it pops up, breathes while it waits, and keeps its size as it flies.
class UIDailyV2CollectItem : public UICollectItemBase {
 public:
  UIDailyV2CollectItem() : UICollectItemBase({}) {}

  void PlayShowAni();
  void PlayIdleAni();
  void OnFlyAniStart() override;
  void OnRemove() override;

 private:
  void Build() override;

  Node* goAniPoint_ = nullptr;
};
