/*
 * Shows one step as a chest whose look follows the step's status, and runs the claim from the tap
 * to the granted reward. `Build` makes both the normal and the final chest; `SetDetail` picks one
 * and binds the step, after which notices and refreshes go through `CheckStatus`. A claim opens
 * the reward panel, where a copy of the chest flies along a curved path while the original is
 * hidden. The reward is granted in the panel's closing callback, which also removes the copy and
 * brings the original back.
 */
#include "activities/dailygoals/DailyGoalsItem.h"

#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsRewardsPreView.h"
#include "activities/dailygoals/TodayTopLevelCondition.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "engine/scene/Templates.h"
#include "resources/WzResTool.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/notice/NoticeManager.h"

REGISTER_TEMPLATE(DailyGoalsItem, "UIPrefab/Elements/DailyGoals/DailyGoalsItem");

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 top{0, 100};
  Vec2 boxBtn{0, 50};
  Vec2 completed{30, 30};
  Vec2 check{0, 2};
  Vec2 target{0, -44};
} kPlaces;

constexpr Vec2 kSize{110, 190};
constexpr float kTopRise = 30;

// Offsets are added in the parent's space and then turned into world points. From (0, 0) to a
// point at (100, 50), with offsets (10, 20) and (-10, 0), the control points are (10, 20) and (90,
// 50), followed by the end (100, 50).
std::vector<Vec2> Segment(Vec2 start, const PathPoint& point, const Node& parent) {
  return {parent.ToWorld(start + Vec2{point.BarAX, point.BarAY}),
          parent.ToWorld(point.Point + Vec2{point.BarBX, point.BarBY}), parent.ToWorld(point.Point)};
}

}  // namespace

std::vector<Vec2> DailyGoalsItemOpenTweenInfo::GetPosArr1(const Node& owner, const Node& parent) const {
  // The start is wherever `owner` stands now, so the path has to be taken before the chest begins
  // to move. The second segment starts at P0, where the first ends, which makes six points in all.
  const Vec2 start = parent.ToLocal(owner.WorldPosition());
  std::vector<Vec2> path = Segment(start, pathArr[0], parent);
  for (const Vec2 point : Segment(pathArr[0].Point, pathArr[1], parent)) path.push_back(point);
  return path;
}

std::vector<Vec2> DailyGoalsItemOpenTweenInfo::GetPosArr2(const Node& parent) const {
  return Segment(pathArr[1].Point, pathArr[2], parent);
}

void DailyGoalsItem::Build() {
  SetSize(kSize);
  mTopViewNode = &Add("top").SetPosition(kPlaces.top);
  mBoxBtn = &Add<kit::Tappable>("box", Vec2{100, 100}, [this] { OnBoxClicked(); });
  mBoxBtn->SetPosition(kPlaces.boxBtn);
  mNormalEffect = &kit::Icon(*mBoxBtn, "glow", "Kit/glow", 150);
  mFinalEffect = &kit::Icon(*mBoxBtn, "final_glow", "Kit/glow", 190);
  mNormalBox = &mBoxBtn->Add("normal");
  kit::Icon(*mNormalBox, "chest", "UIImage/dailygoals/chest", 86);
  mFinalBox = &mBoxBtn->Add("final");
  kit::Icon(*mFinalBox, "chest", "UIImage/dailygoals/chest_final", 104);
  // Both chests get the same clips, so `ShowBoxTween` can play any of them by name on whichever
  // chest is shown.
  for (Node* box : {mNormalBox, mFinalBox}) BuildBox(*box);
  mCompleted = &kit::Plate(*this, "completed", kit::Raised(kit::Green, ShapeStyle::kRound, 4), {54, 54});
  mCompleted->SetPosition(kPlaces.completed);
  kit::Icon(*mCompleted, "check", "Kit/check", 34).SetPosition(kPlaces.check);
  Node& target = kit::Plate(*this, "target", kit::Flat(kit::kInk, ShapeStyle::kRound), {64, 36});
  target.SetPosition(kPlaces.target);
  mValueLab = &kit::Text(target, "value", "", kit::Light(24), 56);
}

void DailyGoalsItem::BuildBox(Node& box) {
  // The wobble for a chest ready to claim: four swings of 0.12s between -7 and 7 degrees, 0.06s
  // back to upright and a rest of 0.8s, so 1.34s a round, without end.
  AddClip(box, "lingqu", [&box](Tween clip) {
    clip.Append(Tween::Rotate(box, 7, 0.12s).From(-7).SetLoops(4, LoopType::Yoyo))
        .Append(Tween::Rotate(box, 0, 0.06s))
        .AppendInterval(0.8s)
        .SetLoops(-1);
  });
  // Sets the chest upright again, as the wobble may be stopped at an angle.
  AddClip(box, "jingzhi", [&box](Tween clip) { clip.Append(Tween::Rotate(box, 0, 0.01s)); });
  AddClip(box, "dakai", [&box](Tween clip) {
    clip.Append(Tween::Scale(box, 1.25f, 0.12s)).Append(Tween::Scale(box, 1, 0.18s).SetEase(Ease::OutBack));
  });
}

void DailyGoalsItem::OnEnable() { mBoxBtn->SetActive(true); }

void DailyGoalsItem::OnDisable() { BindNotice(false); }

void DailyGoalsItem::SetDetail(ActivityDetail& detail, const DailyGoalsItemOpenTweenInfo& tweenInfo,
                               DailyGoalsRewardsPreView* preview, bool isLast) {
  mRewardsPreView = preview;
  mTweenInfo = tweenInfo;
  const auto* condition = detail.GetCondition<TodayTopLevelCondition>();
  mValueLab->SetText(fmt::format("{0}", condition ? condition->todayTopLevel : 0));
  mNormalBox->SetActive(!isLast);
  mFinalBox->SetActive(isLast);
  mShowBox = isLast ? mFinalBox : mNormalBox;
  // Once: SetDetail comes again with every refresh of the bar.
  if (isLast && !std::exchange(mTopRaised, true)) mTopViewNode->At(0, mTopViewNode->Position().y + kTopRise);
  // `CheckStatus` compares the glows with `mShowBox` and plays a clip on it, so the chest must be
  // chosen before this point.
  mDetail = &detail;
  CheckStatus();
  BindNotice(true);
}

// Takes over only the step and its status. The target's text and the choice of chest come from
// `SetDetail`, which must have run before.
void DailyGoalsItem::OnDetailRefresh(ActivityDetail& detail) {
  mDetail = &detail;
  CheckStatus();
  BindNotice(true);
}

void DailyGoalsItem::CheckStatus() {
  if (!mDetail) return;
  const RewardStatus status = mDetail->Status;
  mCompleted->SetActive(status == RewardStatus::Rewarded);
  mBoxBtn->SetAlpha(status == RewardStatus::Rewarded ? 0.45f : 1);
  const bool claim = status == RewardStatus::Claim;
  // At most one glow is on: the one that belongs to the chest on show, and only while the step can
  // be claimed.
  mNormalEffect->SetActive(claim && mShowBox == mNormalBox);
  mFinalEffect->SetActive(claim && mShowBox == mFinalBox);
  ShowBoxTween(claim ? "lingqu" : "jingzhi", nullptr);
}

void DailyGoalsItem::ShowBoxTween(std::string_view name, Node* other) {
  Node& box = other ? *other : *mShowBox;
  // The wobble loops forever, so it has to be stopped before another clip drives the same chest.
  if (auto* animator = box.Get<Animator>()) animator->StopAll();
  PlayClip(box, name);
}

std::string DailyGoalsItem::GetStepNotice() const {
  return mDetail ? NewActivityManager::DetailNoticePath(*mDetail) : std::string();
}

void DailyGoalsItem::BindNotice(bool bind) {
  // Renewing the owner ends the earlier binding. This is all that unbinding needs, and it keeps
  // repeated calls from piling up callbacks.
  mNotice.Renew();
  if (!bind || !mDetail) return;
  NoticeManager::Instance().BindCallBack(
      GetStepNotice(), &mNotice, [this] { CheckStatus(); }, true);
}

void DailyGoalsItem::OnBoxClicked() {
  if (!mDetail) return;
  if (mDetail->Status == RewardStatus::Claim) {
    TryGetReward();
  } else if (mRewardsPreView) {
    mRewardsPreView->ShowRewards(*mDetail, *mTopViewNode);
  }
}

bool DailyGoalsItem::TryGetReward() {
  // Checks the status itself, since it is public and can be called without a tap; false means that
  // no claim was started.
  if (!mDetail || mDetail->Status != RewardStatus::Claim) return false;
  Analysis::Logger::Log("daily_goals_reward_get");
  auto* panel = UI().ShowPanel<RewardReceivePanel>();
  if (!panel) return false;
  // The rewards must not appear before the chest has landed. With the default times the flight
  // takes 0.5s + 0.25s = 0.75s, so the 0.9s delay holds; with a `Time1` of 1s the flight's 1.25s
  // would win.
  const Seconds delay = std::max(mTweenInfo.DelayTimeToShowReward, mTweenInfo.Time1 + mTweenInfo.Time2);
  panel->Init(mDetail->GetRewardInfo().Rewards(), delay, [this](Node& content) { ShowOpenTween(content); });
  // Kept apart from the item so that the callback can grant the reward even when the item is gone
  // by then. Everything after the `alive` test touches members and needs the item.
  ActivityDetail* detail = mDetail;
  panel->SetAppendClickCallBack(nullptr, [this, detail, alive = Weak<DailyGoalsItem>(this)] {
    detail->GetReward(true);
    if (!alive) return;
    // The exchange clears each member as its node is destroyed, so no pointer to a removed node
    // stays behind.
    WzResTool::Destroy(std::exchange(mTweenBox, nullptr));
    WzResTool::Destroy(std::exchange(mBoxOpenEffect, nullptr));
    mBoxBtn->SetActive(true);
  });
  return true;
}

void DailyGoalsItem::ShowOpenTween(Node& content) {
  mTweenBox = &mShowBox->CopyLook(content);
  // The panel shows its rewards only after the flight, and the chest flies before them.
  mTweenBox->SetIgnoreParentAlpha(true);
  // The clips refer to the node they were built for, so the copy needs its own set for "dakai" to
  // move it and not the original.
  BuildBox(*mTweenBox);
  mBoxBtn->SetActive(false);
  // Both paths are worked out in the space of `content`, where the path points are defined, and
  // before the copy starts to move.
  const auto path1 = mTweenInfo.GetPosArr1(*mTweenBox, content);
  const auto path2 = mTweenInfo.GetPosArr2(content);
  mBoxOpenEffect = &kit::Rays(content, 420);
  mBoxOpenEffect->SetSiblingIndex(0);
  mBoxOpenEffect->SetWorldPosition(path2.back());
  mBoxOpenEffect->SetActive(false);
  // The callbacks hold the copy directly, so they do not depend on the item or on `mTweenBox`,
  // which is cleared when the panel closes.
  Node* box = mTweenBox;
  // Growth and the first path run side by side for `Time1`, then the second path takes `Time2`.
  // The rays, already placed at the landing point, appear only once the chest is there.
  Tween::Sequence(box)
      .Append(
          Tween::Scale(*box, mTweenInfo.TargetScale, mTweenInfo.Time1).SetEase(mTweenInfo.ScaleCurve).OnComplete([box] {
            PlayClip(*box, "dakai");
          }))
      .Join(Tween::Path(*box, path1, mTweenInfo.Time1).SetEase(mTweenInfo.MoveCurve))
      .Append(Tween::Path(*box, path2, mTweenInfo.Time2).SetEase(mTweenInfo.OpenMoveCurve))
      .OnComplete([effect = mBoxOpenEffect] { effect->SetActive(true); });
}
