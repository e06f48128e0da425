#pragma once

#include <array>

#include "activities/core/ActivityViewManager.h"
#include "core/Prelude.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class ActivityDetail;
class DailyGoalsRewardsPreView;
namespace engine {
class Label;
}

/// A point of the path along which a claimed chest flies, with the offsets of its two control points.
struct PathPoint {
  /// In the reward panel's content, from its centre.
  Vec2 Point;
  /// From the start of the segment that ends here.
  float BarAX = 0, BarAY = 0;
  /// From this point.
  float BarBX = 0, BarBY = 0;
};

/// How a claimed chest leaves the bar: it grows and flies to the middle, then drops to where it opens.
struct DailyGoalsItemOpenTweenInfo {
  Seconds DelayTimeToShowReward = 0.9s;
  float TargetScale = 2.2f;
  Seconds Time1 = 0.5s;
  Easing ScaleCurve = Ease::OutBack, MoveCurve = Ease::InOutSine;
  Seconds Time2 = 0.25s;
  Easing OpenMoveCurve = Ease::OutQuad;
  std::array<PathPoint, 3> pathArr;

  /// World points, three a segment (two control points, then the end): start to P0 to P1.
  std::vector<Vec2> GetPosArr1(const Node& owner, const Node& parent) const;
  /// P1 to P2.
  std::vector<Vec2> GetPosArr2(const Node& parent) const;
};

/// A chest on the daily goals bar: its target, and whether it is locked, ready or claimed. A tap on a ready chest
/// claims it; on another, it shows what it holds.
class DailyGoalsItem : public Node, public IActivityDetailView {
 public:
  void SetDetail(ActivityDetail& detail, const DailyGoalsItemOpenTweenInfo& tweenInfo,
                 DailyGoalsRewardsPreView* preview, bool isLast);
  void OnDetailRefresh(ActivityDetail& detail) override;
  void CheckStatus();
  /// Opens the reward panel; the step is granted when that closes.
  bool TryGetReward();
  ActivityDetail* Detail() const { return mDetail; }
  std::string GetStepNotice() const;
  void BindNotice(bool bind);

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBoxClicked();
  void ShowBoxTween(std::string_view name, Node* other);
  void ShowOpenTween(Node& content);
  void BuildBox(Node& box);

  engine::Label* mValueLab = nullptr;
  Node *mBoxBtn = nullptr, *mCompleted = nullptr, *mTopViewNode = nullptr;
  Node *mNormalBox = nullptr, *mFinalBox = nullptr, *mNormalEffect = nullptr, *mFinalEffect = nullptr;
  Node* mShowBox = nullptr;
  ActivityDetail* mDetail = nullptr;
  DailyGoalsRewardsPreView* mRewardsPreView = nullptr;
  DailyGoalsItemOpenTweenInfo mTweenInfo;
  Node *mTweenBox = nullptr, *mBoxOpenEffect = nullptr;
  bool mTopRaised = false;
  Owner mNotice;
};
