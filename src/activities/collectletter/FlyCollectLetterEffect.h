#pragma once

#include <vector>

#include "config/tables/Hint.h"
#include "ui/effects/AHomeEffect.h"

class CollectLetterBtn;
class CollectLetterFlyVisual;
class GiftBox;
class MoveByPath;
class MoveByPathList;

/// Collect letters' home effect: after levels in which letters were collected, the letters fly into the entry, whose
/// bar then rises; a completed stage's reward flies out of it, as one item or as a box that opens, and the next
/// stage's item flies back in. The entry drives the rise and the claim and calls the three flights here.
class FlyCollectLetterEffect : public AHomeEffect {
 public:
  FlyCollectLetterEffect();

  void SetButton(CollectLetterBtn* button);
  bool IsValid() override;

  /// One reward item, out of the entry and on to its counter.
  void PlayCollectLetterItemLeaveAnim(CollectLetterBtn& button, Node& itemTransform, const Hint& reward,
                                      Action complete);
  /// The next stage's item, back into the entry.
  void PlayCollectLetterItemBackAnim(Action complete);
  /// A reward box, out of the entry and opened: a full-size copy of `boxSpine` flies, lands, hops and bursts open.
  void PlayCollectLetterFlyBoxAnim(CollectLetterBtn& button, Node& boxTransform, GiftBox* boxSpine,
                                   const std::vector<Hint>& rewards, Action complete);

 protected:
  void Build() override;
  void OnPlay() override;

 private:
  /// Stages reached and not paid, or paid and never shown.
  static bool HasStagesToShow();
  void FlyLetters();
  Node& FlightCopy(Node& original);

  Weak<CollectLetterBtn> collectLetterBtn_;
  MoveByPathList* collectLetterFlyLetterAnim_ = nullptr;
  MoveByPath* collectLetterFlyItemAnimPath_ = nullptr;
  MoveByPathList* collectLetterItemBackAnim_ = nullptr;
  MoveByPath* collectLetterFlyBoxAnimPath_ = nullptr;
  Node* collectLetterRewardStartPoint_ = nullptr;
  Node *letterStart_ = nullptr, *letterBend_ = nullptr, *itemStart_ = nullptr, *itemEnd_ = nullptr;
  Node *boxStart_ = nullptr, *boxEnd_ = nullptr, *backStart_ = nullptr;
  CollectLetterFlyVisual* flyLetter_ = nullptr;
  Vec2 collectLetterBackPositon_;
  Weak<Node> backItem_;
  Timer startTimer_;
};
