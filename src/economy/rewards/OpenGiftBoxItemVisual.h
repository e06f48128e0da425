#pragma once

#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class HintDisplay;

/// Which counter a reward flies to.
enum class OpenGiftBoxItemType { Coin = 0, Diamond = 1, Other = 2 };

/// Where in the world rewards fly to. An absent point stands for the usual place of that counter.
struct CollectPoints {
  std::optional<Vec2> coinPoint, diamondPoint, otherPoint;

  Vec2 TargetOf(OpenGiftBoxItemType type) const;
};

/// One reward that springs out of a box and later flies to its counter.
class OpenGiftBoxItemVisual : public Node {
 public:
  void Setup(Hint reward, float scale = 1);
  /// Overshoots the target a little, springs back and then floats there.
  void PlaySpreadAnim(Vec2 target, Action onArrived);
  /// Coins and diamonds burst into several, and call back for the last.
  void PlayCollectAnim(OpenGiftBoxItemType type, Vec2 target, Action onArrived);
  /// Hides all its children, to make room for another look.
  void HideContent();

 protected:
  void Build() override;

 private:
  void PlayBombCollectAnim(OpenGiftBoxItemType type, Vec2 target, Action onArrived);

  Node* content_ = nullptr;
  HintDisplay* hintDisplay_ = nullptr;
};
