#pragma once

#include "level/grid/GridItemLayer.h"

/// The box on a cell that offers the cell's letter for watching an ad.
class RewardAdItem : public Node, public IGridItemView {
 public:
  void Init(int letterId) override;
  /// With `isInit` its effects wait for the level's entrance.
  void OnShow(bool isInit);
  void OnHide();
  /// Stops the idle effect.
  void CloseEffect() { effectAd_->SetActive(false); }

 private:
  void Build() override;
  void OnClickAd();
  void OnMainPlayUsedRewardBox();

  Node *point_ = nullptr, *effectAd_ = nullptr;
  int gridId_ = 0;
  Tween fade_;
};
