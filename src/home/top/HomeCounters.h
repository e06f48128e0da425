#pragma once

#include "ui/kit/Buttons.h"

/// The coins at the top of the home screen. A tap turns to the shop page.
class HomeCoinShopBtn : public kit::Counter {
 public:
  HomeCoinShopBtn();

  /// Where coins fly to on the home screen.
  static inline Weak<Node> coinAnimTransform;

 protected:
  void OnEnable() override;
};

/// The diamonds beside them. A tap turns to the shop page's diamonds.
class HomeDiamondBtn : public kit::Counter {
 public:
  HomeDiamondBtn();

  static inline Weak<Node> diamondAnimTransform;

 protected:
  void OnEnable() override;
};
