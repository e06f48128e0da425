/*
 * Keeps the stored count of levels completed in a run and tells the rest of the game when it
 * moves. A level-up adds one while the activity is open; closing, or an automatic reward that
 * leaves nothing unclaimed, sets it back to 0. Both changes save first and then send
 * EventDailyTopLevelChange, so listeners read the new count. The remaining methods derive from the
 * count and the step list what to show and what to log.
 */
#include "activities/dailygoals/DailyGoalsActivityManager.h"

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsIds.h"
#include "activities/dailygoals/TodayTopLevelCondition.h"
#include "core/EventCenter.h"
#include "services/analytics/Logger.h"

void DailyGoalsActivityManager::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, [this] { OnLevelUpCallBack(); });
}

void DailyGoalsActivityManager::OnActivityNatureClosed(ActivityData& activity, int times) {
  AActivityBase::OnActivityNatureClosed(activity, times);
  ResetDailyTopLevel();
}

void DailyGoalsActivityManager::OnActivityDetailRewarded(ActivityDetail& detail) {
  AActivityBase::OnActivityDetailRewarded(detail);
  Analysis::Logger::Log("receive_steps_award", {{"steps_award", StepPosition(detail)}});
}

// Unlike the two closing callbacks, this one resets only when every step has been rewarded, so a
// partly rewarded activity keeps its count.
void DailyGoalsActivityManager::AfterActivityAutoRewarded(ActivityData& activity) {
  if (activity.IsAllRewarded()) ResetDailyTopLevel();
}

void DailyGoalsActivityManager::OnActivityDetailConditionChange(ActivityDetail& detail, bool statusChanged) {
  AActivityBase::OnActivityDetailConditionChange(detail, statusChanged);
  // Both tests are needed: a change of progress alone, or a move to another status, must not log
  // the step as complete.
  if (statusChanged && detail.Status == RewardStatus::Claim)
    Analysis::Logger::Log("complete_steps_award", {{"steps_award", StepPosition(detail)}});
}

void DailyGoalsActivityManager::OnActivityClose(ActivityData& activity) {
  AActivityBase::OnActivityClose(activity);
  ResetDailyTopLevel();
}

bool DailyGoalsActivityManager::IsShow() const {
  const ActivityData* nearly = GetNearlyActivity();
  return AActivityBase::IsShow() && nearly && nearly->IsRunning();
}

void DailyGoalsActivityManager::OnLevelUpCallBack() {
  if (IsOpen()) AddDailyTopLevel();
}

void DailyGoalsActivityManager::AddDailyTopLevel() {
  // The cap keeps the stored value inside the range that `GetDailyTopLevel` accepts; a count of
  // 1,000,001 would read back as 0.
  SaveData(DailyLevel, std::min(GetDailyTopLevel() + 1, kMostLevels));
  EventCenter::Send(DailyGoalsEventKeys::EventDailyTopLevelChange);
  const int count = GetDailyTopLevel();
  // Levels past the last target still count but are no longer logged: with a final target of 10,
  // the 10th level is logged and the 11th is not.
  if (GetNearlyActivity() && count <= FinalTarget())
    Analysis::Logger::Log("receive_steps", {{"steps_progress", count}});
}

void DailyGoalsActivityManager::ResetDailyTopLevel() {
  SaveData(DailyLevel, 0);
  EventCenter::Send(DailyGoalsEventKeys::EventDailyTopLevelChange);
}

int DailyGoalsActivityManager::FinalTarget() const {
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly || nearly->Details.empty()) return 0;
  // Takes the last step in the list, not the largest target, so the steps must be listed in rising
  // order. The 0 returned on failure makes `NeedFlyEffect` false, since no count is both above 0
  // and at most 0.
  const auto* condition = nearly->Details.back()->GetCondition<TodayTopLevelCondition>();
  if (!condition) NewActivityManager::Log("the last daily goal has no \"dailyLevel\"");
  return condition ? condition->todayTopLevel : 0;
}

bool DailyGoalsActivityManager::NeedFlyEffect() const {
  const ActivityData* nearly = GetNearlyActivity();
  const int count = GetDailyTopLevel();
  return IsShow() && nearly && nearly->ActivityId == NewActivityId::ID_DAILY_GOALS && count > 0 &&
         count <= FinalTarget();
}

int DailyGoalsActivityManager::StepPosition(const ActivityDetail& detail) {
  const auto& steps = detail.GetActivityData().Details;
  // Matches by DetailId, so the position follows the order of the list: the third step gives 3,
  // and a step that is not found gives 0.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i]->DetailId == detail.DetailId) return static_cast<int>(i) + 1;
  return 0;
}
