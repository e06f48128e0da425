#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// Bursts a handful of rolling coins out of its own position, holds them a moment and flies them to a counter.
class FlyCoinsAni : public Node {
 public:
  /// Distances are in canvas units, speeds in those a second.
  struct Settings {
    int itemCount = 14;
    /// Half the size of the area that the coins burst over.
    float ofssetX = 150, offsetY = 120;
    Seconds initTime = 0.3s;
    /// Each coin's speed differs from `flySpeed` by up to `offsetSpeed`, which must be less.
    float flySpeed = 1300, offsetSpeed = 450;
  };

  FlyCoinsAni() = default;
  explicit FlyCoinsAni(Settings settings) : settings_(settings) {}

  /// `perComplete` runs for each coin that lands, `onStart` for the first, with the time left until the last, and
  /// `complete` for the last. Each may be empty.
  void OnFly(OwnerRef owner, Vec2 end, std::function<void(Seconds untilLast)> onStart, Action perComplete,
             Action complete);

 private:
  Settings settings_;
};
