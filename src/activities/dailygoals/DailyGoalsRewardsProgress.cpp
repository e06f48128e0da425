/*
 * Draws the day's level count, a bar filled to it and a chest for each detail. ShowDetails may run
 * again with new data: chests are kept in mItems by DetailId, so a known one is only bound anew,
 * while a missing one is loaded and placed. Build must come first, as it creates the nodes and the
 * opening paths. Release destroys the chests, and the next ShowDetails loads them again.
 */
#include "activities/dailygoals/DailyGoalsRewardsProgress.h"

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/dailygoals/TodayTopLevelCondition.h"
#include "resources/WzResTool.h"
#include "ui/kit/Kit.h"

namespace {

/// The level counter at the left end, then the bar, which holds the chests: all within the panel's page.
constexpr float kCounterSize = 84, kBarLeft = 76;
// This is 600 - 76 = 524, which puts the last of kPositions at 474.
constexpr float kBarWidth = DailyGoalsRewardsProgress::kSize.x - kBarLeft;

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 counter{kCounterSize / 2, -24};
  // Measured from the middle: a bar 524 wide, shifted by 38, runs from 76 to the right edge at
  // 600.
  Vec2 progress{kBarLeft / 2, -24};
  Vec2 rewardsContainer{kBarLeft / 2, -24};
} kPlaces;

/// Where the chests stand along the bar: closer together at first, the last at its end.
const std::vector<float> kPositions{80, 180, 280, 380, kBarWidth - 50};

DailyGoalsItemOpenTweenInfo TweenInfo(int index) {
  DailyGoalsItemOpenTweenInfo info;
  // The sign alternates from chest to chest: the first path entry has x -120 for index 0 and 120
  // for index 1.
  const float side = index % 2 == 0 ? -1.0f : 1.0f;
  info.pathArr[0] = {{side * 120, 260}, side * -60, 80, side * 90, 40};
  info.pathArr[1] = {{0, 120}, side * 80, 60, 0, 60};
  info.pathArr[2] = {{0, 40}, 0, -20, 0, 30};
  return info;
}

}  // namespace

void DailyGoalsRewardsProgress::Build() {
  SetSize({kSize.x, 210});
  Node& counter =
      kit::Plate(*this, "counter", kit::Raised(kit::Gold, ShapeStyle::kRound, 5), {kCounterSize, kCounterSize});
  counter.SetAnchor(Align::Left).SetPosition(kPlaces.counter);
  mLevelLab = &kit::Text(counter, "level", "0", kit::Headline(40), 70);
  mProgress = &Add<kit::Bar>("progress", Vec2{kBarWidth, 34}, kit::Gold);
  mProgress->SetPosition(kPlaces.progress);
  mProgress->GetLabel().SetActive(false);
  mRewardsCon = &Add("rewards").Sized(kBarWidth, 0);
  mRewardsCon->SetPosition(kPlaces.rewardsContainer);
  mRewardsPosArr = kPositions;
  for (std::size_t i = 0; i < kPositions.size(); ++i) mRewardOpenTweenInfos.push_back(TweenInfo(static_cast<int>(i)));
  // The counter reaches to 84 and the bar starts at 76, so the counter has to lie on top where
  // they overlap.
  counter.BringToFront();
}

void DailyGoalsRewardsProgress::ShowDetails(const std::vector<std::unique_ptr<ActivityDetail>>& details) {
  const auto* goals = NewActivityManager::Instance().GetActivityManagerByType<DailyGoalsActivityManager>(
      NewActivityType::TYPE_DAILY_GOALS);
  if (!goals) return;
  const int count = goals->GetDailyTopLevel();
  mLevelLab->SetText(fmt::format("{0}", count));
  mProgressArr.assign(details.size(), 0);
  for (std::size_t i = 0; i < details.size(); ++i) {
    const auto* condition = details[i]->GetCondition<TodayTopLevelCondition>();
    // A detail without this condition counts as a target of 0.
    mProgressArr[i] = condition ? condition->todayTopLevel : 0;
    LoadDetail(*details[i], static_cast<int>(i), static_cast<int>(details.size()));
  }
  mMaxCondition = mProgressArr.empty() ? 0 : mProgressArr.back();
  mProgress->SetValue(GetOptimizeTargetProgressValue(count));
}

void DailyGoalsRewardsProgress::LoadDetail(ActivityDetail& detail, int index, int count) {
  // More steps than designed: the later ones open like the last.
  const auto& info = mRewardOpenTweenInfos[std::min<std::size_t>(index, mRewardOpenTweenInfos.size() - 1)];
  const bool isLast = index + 1 == count;
  // A chest keeps the place it got when it was created; only its data is bound again.
  if (auto found = mItems.find(detail.DetailId); found != mItems.end()) {
    found->second->SetDetail(detail, info, mRewardsPreview, isLast);
    return;
  }
  const auto& goals = detail.GetActivityData().Manager();
  const std::string path = goals.ViewManager() ? goals.ViewManager()->GetDetailUrlByDetailId(detail.DetailId) : "";
  auto* item = path.empty() ? nullptr : WzResTool::InstantiateSync<DailyGoalsItem>(path, *mRewardsCon);
  // Nothing is stored for a chest that fails to load, so GetDailyGoalsItem returns null for it and
  // the next ShowDetails tries again.
  if (!item) return;
  item->SetDetail(detail, info, mRewardsPreview, isLast);
  item->At(Align::Left, MarkerPosition(index, count), 0);
  mItems[detail.DetailId] = item;
}

DailyGoalsItem* DailyGoalsRewardsProgress::GetDailyGoalsItem(int detailId) const {
  const auto found = mItems.find(detailId);
  return found == mItems.end() ? nullptr : found->second;
}

void DailyGoalsRewardsProgress::Release() {
  for (const auto& [id, item] : mItems) WzResTool::Destroy(item);
  // Emptied so that no destroyed chest can be found again. A second Release, as from OnDisable
  // after a close, then has nothing to do.
  mItems.clear();
}
