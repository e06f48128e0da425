#pragma once

#include "activities/race/RankEnum.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"

class TweenGraphView;
namespace engine {
class Image;
class Label;
}  // namespace engine

/// One small race icon that springs up and flies to the race value.
class RankMainValueFly : public Node {
 public:
  void SetUp(RankEnum kind);
  /// Plays "Fly" after `delayTime`; `callBack` runs when it is over.
  void Fly(Seconds delayTime, Action callBack);
  /// Where the icon flies to.
  void SetTarget(Node* target);

  bool small = true;

 protected:
  void Build() override;

 private:
  engine::Image* icon_ = nullptr;
  TweenGraphView* tweenGraphView_ = nullptr;
};

/// The celebration of a gain in a race on the level screen: "+n", and n icons that spring up in a chain from a start
/// point and fly off one after another.
class RankMainValue : public Node {
 public:
  void SetUp(RankEnum kind);
  void DoRankValueChange(int startValue, int endValue);
  /// Where the icons fly to.
  void SetFlyTarget(Node* target) { flyTarget_ = target; }

  float startRange = 26;
  Seconds flyInterval = 0.08s, flyTotalDelay = 0.1s;

 protected:
  void Build() override;

 private:
  RankMainValueFly& GetFlyObject(Vec2 position);

  Node* start_ = nullptr;
  RankMainValueFly* template_ = nullptr;
  engine::Label* addText_ = nullptr;
  Node* flyTarget_ = nullptr;
  RankEnum rankEnum_ = RankEnum::Level;
  int startValue_ = 0, endValue_ = 0;
};
