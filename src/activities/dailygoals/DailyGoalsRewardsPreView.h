#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class ActivityDetail;
struct RewardItem;
namespace kit {
class RewardCell;
}

/// One reward in the bubble.
class DailyGoalsRewardDisplay : public Node {
 public:
  void SetReward(const RewardItem& reward);

 protected:
  void Build() override;

 private:
  kit::RewardCell* cell_ = nullptr;
};

/// The bubble that shows what a chest holds, kept inside the panel's sides. A second tap on the same chest closes it.
class DailyGoalsRewardsPreView : public Node {
 public:
  void ShowRewards(ActivityDetail& detail, Node& target);
  void HideRewards(Action callback = {});
  const ActivityDetail* Shown() const { return mDetail; }

 protected:
  void Build() override;

 private:
  void Show(ActivityDetail& detail, Node& target);
  void LoadRewards(const std::vector<RewardItem>& rewards);
  void AutoLayout(Node& target);

  Node *mPanel = nullptr, *mDisplayContainer = nullptr, *mDisplayContainerBg = nullptr;
  float mBorder = 0, mSpacing = 30, mDisplayWidth = 96, mDisplayTotalWidth = 0;
  std::vector<DailyGoalsRewardDisplay*> mDisplayList;
  ActivityDetail* mDetail = nullptr;
};
