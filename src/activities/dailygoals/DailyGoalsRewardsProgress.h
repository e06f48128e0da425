#pragma once

#include <map>
#include <memory>
#include <vector>

#include "activities/core/ARewardsProgress.h"
#include "activities/dailygoals/DailyGoalsItem.h"

class ActivityDetail;
class DailyGoalsRewardsPreView;
namespace kit {
class Bar;
}
namespace engine {
class Label;
}

/// The daily goals bar in the panel: a chest for each step at its designed place, filled to the day's count.
class DailyGoalsRewardsProgress : public ARewardsProgress {
 public:
  static constexpr Vec2 kSize{600, 56};

  void ShowDetails(const std::vector<std::unique_ptr<ActivityDetail>>& details);
  DailyGoalsItem* GetDailyGoalsItem(int detailId) const;
  std::vector<int> GetProgressArr() const override { return mProgressArr; }
  void SetPreview(DailyGoalsRewardsPreView& preview) { mRewardsPreview = &preview; }
  /// Destroys the chests.
  void Release();

 protected:
  void Build() override;
  void OnDisable() override { Release(); }

 private:
  void LoadDetail(ActivityDetail& detail, int index, int count);

  engine::Label* mLevelLab = nullptr;
  kit::Bar* mProgress = nullptr;
  DailyGoalsRewardsPreView* mRewardsPreview = nullptr;
  std::vector<DailyGoalsItemOpenTweenInfo> mRewardOpenTweenInfos;
  int mMaxCondition = 0;
  std::vector<int> mProgressArr;
  std::map<int, DailyGoalsItem*> mItems;
};
