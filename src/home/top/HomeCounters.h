#pragma once

#include "economy/counters/ShopBtnBase.h"

/// The coins at the top of the home screen. A tap turns to the shop page instead of opening the shop's pop-up.
class HomeCoinShopBtn : public CoinShopBtn {
 public:
  HomeCoinShopBtn() { Init({.clickable = true}); }

 protected:
  void OnBtnClick() override;
};

/// The diamonds beside them. A tap turns to the shop page's diamonds; the limited-offer mark is left to the coins.
class HomeDiamondBtn : public DiamondShopBtn {
 public:
  HomeDiamondBtn() { ShowPlus(true); }

 protected:
  void OnBtnClick() override;
};
