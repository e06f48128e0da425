#pragma once

#include "activities/core/ActivityViewManager.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class DailyGoalsRewardsPreView;
class DailyGoalsRewardsProgress;
namespace kit {
class TextButton;
}
namespace engine {
class Label;
}

/// Daily goals: the time left of today's run, the bar of chests, and a button that claims the next chest or, when
/// none is ready, goes to the next level.
class DailyGoalsPop : public UIPanel, public IActivityDataView {
 public:
  void OnActivityRefresh(ActivityData& activityData) override;
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnRefocus(const PanelData& data) override;

 private:
  void RefreshTime();
  void RefreshBtnState(bool fromRewarded);
  ActivityDetail* FirstClaimable() const;
  void OnClaim();
  void OnPlay();
  void OnClosed();

  engine::Label *mTitle = nullptr, *mLeftTimeLab = nullptr, *mDesLab = nullptr;
  kit::TextButton *mClaimBtn = nullptr, *mPlayBtn = nullptr;
  Node *mTouchBtn = nullptr, *mChangeEffect = nullptr, *mButtons = nullptr;
  DailyGoalsRewardsPreView* mRewardsPreview = nullptr;
  DailyGoalsRewardsProgress* mRewardsProgress = nullptr;
  ActivityData* mActivityData = nullptr;
};
