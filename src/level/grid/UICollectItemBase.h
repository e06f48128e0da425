#pragma once

#include "level/grid/GridItemLayer.h"
#include "ui/fly/FlyEffects.h"

namespace engine {
class Image;
}

/// A collectible over a cell of the grid: an icon that appears, idles while it waits, and once reached leaves a trail
/// and flies along a curve to a point of the screen. The daily puzzle and the story each derive their own look from it.
class UICollectItemBase : public Node, public IGridItemView {
 public:
  /// How one kind moves.
  struct Settings {
    Seconds delayShowTime = 0.35s;
    Seconds flyTime = 0.7s;
    int angle = 35;
    Easing aniFlyCure = Ease::InOutQuad;
  };

  explicit UICollectItemBase(Settings settings) : settings_(settings) {}

  /// Hides the trail; an empty `iconPath` keeps the picture the view had.
  void Init(std::string_view iconPath, int letterId);
  void Init(int letterId) override;
  int LetterId() const { return letterId_; }

  /// Flies to `target`, a point of the world; `onArrive` may be empty.
  void FlyToCollet(Vec2 target, Action onArrive);
  void PlayReadyAni();

  virtual void OnFlyAniStart() {}
  void OnRemove() override {}
  virtual void DoScale(Seconds /*time*/) {}

 protected:
  void Build() override;
  Image& Icon() const { return *icon_; }

 private:
  Settings settings_;
  Image* icon_ = nullptr;
  Node* goTrial_ = nullptr;
  int letterId_ = -1;
};
