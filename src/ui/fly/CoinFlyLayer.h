#pragma once

#include <map>

#include "engine/anim/Tween.h"
#include "engine/widgets/Image.h"
#include "ui/panel/UIPanel.h"

class CoinFlyParticle;
class RollDiamond;
class ShopBtnBase;

/// A flying copy of one of the level screen's icons.
struct IconItem {
  enum class IconType { Gold = 0, Inspiration = 1 };

  IconType type;
  Image* mImage;
};

/// Flies icons to their counters, above everything else, and closes once nothing is flying. It is reached through
/// `CoinFlyManager`.
class CoinFlyLayer : public UIPanel {
 public:
  using IconImages = std::vector<std::pair<Image*, IconItem::IconType>>;

  /// Flies `num` icons from a point of the world into a counter, which counts up by `coinNumber`. `onStep` is told the
  /// index of each icon that arrives. Both callbacks may be empty.
  void PlayFlyIcons(OwnerRef owner, int num, Vec2 start, int coinNumber, ShopBtnBase* shopButton, Seconds flyTime,
                    std::function<void(int)> onStep, Action onComplete);
  /// Flies a copy of each image to the level screen's counter of its type.
  void PlayCoinsFly(OwnerRef owner, const IconImages& images, Seconds flyTime, Action callback);

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;

 private:
  RollDiamond& OnGetFlyIcon(const ShopBtnBase& shopButton);
  IconItem GetFlyIcon(const Image& image, IconItem::IconType type);
  Tween DoCoinFlyAnimation(const IconItem& item, Vec2 target, Seconds flyTime);
  void RecycleObj(const IconItem& item);
  void OnCoinFlyComplete(int count, Vec2 target);
  void CloseIfIdle();

  std::map<std::string, std::vector<RollDiamond*>> flyIconItemPool_;
  std::vector<IconItem> coinsPool_;
  Node* poolNode_ = nullptr;
  CoinFlyParticle* coinParticle_ = nullptr;
  int runningFlies_ = 0;
};
