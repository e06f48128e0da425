#pragma once

#include "activities/core/AActivityBase.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_DAILY_GOALS = 102;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_DAILY_GOALS = 1002;
}  // namespace NewActivityId

/// Daily goals (type 102, activity 1002): counts the levels completed in the current run, and each step can be claimed
/// once the count reaches its "dailyLevel". The count and the claimed steps start again with each run.
class DailyGoalsActivityManager : public AActivityBase {
 public:
  static constexpr std::string_view ModuleKey = "ActivityDailyGoals";
  static constexpr std::string_view DailyLevel = "DailyLevel";

  DailyGoalsActivityManager() : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_DAILY_GOALS) {}

  void OnRegistSuccess() override;
  void OnActivityNatureClosed(ActivityData& activity, int times) override;
  void OnActivityDetailRewarded(ActivityDetail& detail) override;
  void AfterActivityAutoRewarded(ActivityData& activity) override;
  void OnActivityDetailConditionChange(ActivityDetail& detail, bool statusChanged) override;
  void OnActivityClose(ActivityData& activity) override;
  bool IsActivityShowOnAllRewardClaimed() const override { return false; }
  bool IsActivityCloseResetRewardedStatus() const override { return true; }
  bool IsShow() const override;
  void AfterActivityConfigOverrideSuccess() override {}

  /// The most levels that a run counts; past it the count stays.
  static constexpr int kMostLevels = 1'000'000;

  /// The levels counted in this run; a stored count out of range reads as 0.
  int GetDailyTopLevel() const { return GetNumber(DailyLevel, 0, kMostLevels).value_or(0); }
  void AddDailyTopLevel();
  void ResetDailyTopLevel();
  /// After a level: whether the level-complete list gets the progress that flies to the entry.
  bool NeedFlyEffect() const;
  /// The target of the last step; 0 without one.
  int FinalTarget() const;
  /// The 1-based place of a step in its activity.
  static int StepPosition(const ActivityDetail& detail);

 private:
  void OnLevelUpCallBack();
};
