#pragma once

#include <map>
#include <memory>
#include <vector>

#include "activities/core/ARewardsProgress.h"
#include "activities/core/ActivityViewManager.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class ActivityDetail;
class FillMaskProgress;
class GiftBox;
namespace kit {
class TextButton;
class Tappable;
}  // namespace kit
namespace engine {
class Image;
class Label;
}  // namespace engine

/// One gift box of the weekend bar: its target, and a box that hops while it can be opened.
class WeekendCollectProgressItem : public Node {
 public:
  /// Gives it a step and its place; a place past the designed looks takes the last.
  void SetDetail(ActivityDetail& detail, int index);
  void OnDetailRefresh(ActivityDetail& detail);
  void CheckStatus();
  void TryGetReward();
  ActivityDetail* Detail() const { return mDetail; }
  int BoxIndex() const { return boxIndex; }
  std::string GetStepNotice() const;

 protected:
  void Build() override;
  void OnDisable() override { BindNotice(false); }

 private:
  void OnBoxClicked();
  void OpenBoxPop();
  void BindNotice(bool bind);

  engine::Label* mValueLab = nullptr;
  kit::Tappable* mBoxBtn = nullptr;
  Node *mCompleted = nullptr, *mTopViewNode = nullptr;
  std::vector<Node*> boxList;
  Node* goBox = nullptr;
  GiftBox* mShowBox = nullptr;
  int boxIndex = 0;
  ActivityDetail* mDetail = nullptr;
  Owner mNotice;
};

/// The bar of the weekend's boxes, filled to the count collected.
class WeekendCollectProgress : public ARewardsProgress {
 public:
  static constexpr float kWidth = 580;

  void ShowDetails(const std::vector<std::unique_ptr<ActivityDetail>>& details);
  WeekendCollectProgressItem* GetDailyGoalsItem(int detailId) const;
  std::vector<int> GetProgressArr() const override { return mProgressArr; }
  void Release();

 protected:
  void Build() override;
  void OnDisable() override { Release(); }

 private:
  void LoadDetails(std::vector<ActivityDetail*> details, std::size_t next, int count);
  void LoadDetail(ActivityDetail& detail, int index, int count);

  engine::Label* mCountLab = nullptr;
  FillMaskProgress* mProgress = nullptr;
  int mMaxCondition = 0;
  std::vector<int> mProgressArr;
  std::map<int, WeekendCollectProgressItem*> mItems;
  std::string goPrefab;
  Owner loading_;
};

/// The weekend collection's panel: the theme with its time left, the bar of boxes, and a button that opens the next
/// box, goes on playing, or closes once every box is open.
class WeekendCollectPop : public UIPanel, public IActivityDataView {
 public:
  static constexpr std::string_view WeekendPopCountTime = "WeekendPopCountTime";

  void OnActivityRefresh(ActivityData& data) override;
  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

  ActivityDetail* GetFirstRewardDetail() const;
  /// Items still needed for the first locked box; 0 while one can be opened or all are.
  int GetDiff2TargetBox() const;
  bool IsAllRewarded() const;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnRefocus(const PanelData& data) override { PlayAnimatorShow(); }

 private:
  void RefreshBtnState(bool fromRewarded = false);
  void InitSpine(const ActivityData& data);
  void OnClaim();
  void OnContinue();
  void OnClosed();

  engine::Label* mDesLab = nullptr;
  Node *mCloseBtn = nullptr, *spineParent = nullptr;
  kit::TextButton *mCloseBtn1 = nullptr, *mClaimBtn = nullptr, *mContinueBtn = nullptr;
  WeekendCollectProgress* mRewardsProgress = nullptr;
  engine::Image* icon = nullptr;
  engine::Label* title_ = nullptr;
  ActivityData* mActivityData = nullptr;
};
