#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class ActivityDetail;
class QualityStar;
namespace engine {
class Image;
class Label;
}  // namespace engine
namespace kit {
class Bar;
}

/// A collection's souvenir and its stars: in colour once a piece is held, in grey before.
class CollectionDetailShow : public Node {
 public:
  explicit CollectionDetailShow(float iconSize = 180);

  void RefreshDetail(const ActivityDetail& detail, bool playStarTween);
  engine::Image& Icon() const { return *mIcon; }

 protected:
  /// The icons and the stars, without the choice of which icon shows.
  void ShowPicture(const ActivityDetail& detail, bool playStarTween);
  void OnDisable() override;

  engine::Image *mIcon = nullptr, *mGrayIcon = nullptr;
  QualityStar* mStar = nullptr;
  const ActivityDetail* activityDetail = nullptr;
};

/// The row that a gift box shows for the pieces of a souvenir that come out of it: the souvenir, its stars, the bar
/// of its collection running up by these pieces, a "new" mark for the very first, and a word of cheer.
class CollectionRewardDetailShow : public CollectionDetailShow {
 public:
  CollectionRewardDetailShow();

  /// `num`: the pieces of this row; `leftCount`: those of the same souvenir that the box shows after it. The bag holds
  /// them all already.
  void RefreshDetail(const ActivityDetail& detail, int num, int leftCount);
  /// The pieces, changed into coins for being more than the collection needs.
  void ShowExchange(int coins);
  void DoStarTween();
  /// Runs the bar up by this row's pieces, turns the souvenir to colour if they complete it, then calls back.
  void DoProgressTween(Action callBack);
  Node& IconTrans() const { return *iconTrans; }

  /// The shadow's address for a souvenir's picture.
  static std::string ShadowAddress(std::string_view image);

 private:
  void SetProgress(float value);

  Node *mStarFinishCon = nullptr, *mStarNormalCon = nullptr, *mNewCon = nullptr, *iconTrans = nullptr;
  Node *effectCon = nullptr, *lightCon = nullptr;
  engine::Image* mShadowIcon = nullptr;
  engine::Label *mEncourageText = nullptr, *mProgressValueText = nullptr, *mExchangeText = nullptr;
  kit::Bar* mProgress = nullptr;
  Seconds mStarTweenDelayTime{0.15}, mProgressTweenTime{0.6};
  int addNum = 0, otherNum = 0, startValue = 0;
  Tween mProgressTween;
};
