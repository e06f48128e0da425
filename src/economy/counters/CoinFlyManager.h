#pragma once

#include "core/Singleton.h"
#include "ui/fly/CoinFlyLayer.h"

/// Flies icons into their counters, with the sound of coins. The arguments are those of `CoinFlyLayer`.
class CoinFlyManager : public Singleton<CoinFlyManager> {
 public:
  void FlyIcon(OwnerRef owner, int num, Vec2 start, int coinNumber, ShopBtnBase* target, Seconds flyTime,
               std::function<void(int)> onStep, Action onComplete);
  void FlyIcon(OwnerRef owner, const CoinFlyLayer::IconImages& images, Seconds flyTime, Action callback);

  /// Opens the layer unless it is open.
  CoinFlyLayer& FlyLayer();
};
