#pragma once

#include "ui/panel/TiledBgUI.h"

namespace engine {
class Label;
}

/// Offers coins for watching an ad to a player who leaves the shop empty-handed. Over a normal level it stays open, so
/// that the player may watch another.
class ShopADReward : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void RefreshTextWidth();
  void OnPlayNowClick();

  Label *title_ = nullptr, *rewardCountText_ = nullptr, *btnText_ = nullptr;
};

/// Hands the same coins over for a tap alone.
class ShopADRewardCollect : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void OnClickCollect();

  Label* reward_ = nullptr;
  bool isCollected_ = false;
};
