#pragma once

#include <map>

#include "core/Prelude.h"
#include "engine/Timer.h"
#include "engine/scene/Node.h"
#include "platform/DateTime.h"

class DailyCalendarPanel;
class GiftBox;
namespace kit {
class Bar;
class Tappable;
}  // namespace kit
namespace engine {
class Label;
}

enum class RewardStatus { Lock = 0, Claim = 1, Rewarded = 2 };

/// One box on a month's bar: shut, waiting to be taken, or taken for good.
class CalendarProgressItem : public Node {
 public:
  void SetDetail(int index, int threshold, int rewardId, RewardStatus state, DateTime month);
  /// Makes it claimable, unless it was taken.
  void TrySetAndShowClaimSpine();
  void CloseSpine();
  void SetAlpha(float alpha);
  bool IsClaim() const { return mState == RewardStatus::Claim; }
  /// Opens the box when it may be taken; otherwise nothing.
  void TryGetReward();

 protected:
  void Build() override;

 private:
  void UpdateStatus();
  void OnRewarded(const std::vector<struct Hint>& rewards);

  engine::Label* mValueLab = nullptr;
  kit::Tappable* mBoxBtn = nullptr;
  Node *mCompleted = nullptr, *mClaimLook = nullptr;
  GiftBox* mBox = nullptr;
  RewardStatus mState = RewardStatus::Lock;
  int boxIndex_ = 0, curRewardId_ = 0;
  DateTime curDateTime_;
  bool mOpening = false;
};

/// The bar of a month's collectibles, with a box at each threshold.
class CalendarPopProgress : public Node {
 public:
  static constexpr float kLength = 470;

  void SetScreenFitRatio(float ratio);
  void ShowDetails(DateTime month, DailyCalendarPanel& panel);
  /// Sets the shown count and the bar, over `duration` with a tween.
  void RefreshProgressValue(bool isShowTween, int count, bool showSpine);
  void RefreshProgressValueText(int count);
  void AddSingleSunProgressValue();
  /// Every box that the shown fill has reached becomes claimable.
  void TrySetAndShowItemSpine();
  void SetAlpha(float alpha);
  void CloseSpine();
  /// Where the flying suns land.
  Node& SunIcon() const { return *sun_; }
  /// The fill of a count: the boxes stand at their thresholds, and the last fills the bar.
  static float GetOptimizeTargetProgressValue(int count, const std::vector<int>& thresholds);

 protected:
  void Build() override;
  void OnDisable() override { timer_.Cancel(); }

 private:
  void UpdateBar();

  kit::Bar* progress_ = nullptr;
  engine::Label* progressValueText_ = nullptr;
  Node *mRewardsCon = nullptr, *sun_ = nullptr;
  std::map<float, CalendarProgressItem*> items_;
  DateTime curDateTime_;
  float showValue_ = 0, realValue_ = 0;
  Timer timer_;
  int curMonthCollectValue_ = 0;
  bool canShowSpine_ = false;
};
