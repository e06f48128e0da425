#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "activities/core/AActivityBase.h"
#include "activities/core/ActivityViewManager.h"
#include "core/Singleton.h"
#include "platform/OrderedMap.h"

struct EventObj;
class CompensationRewardPanel;
class ICondition;

/// The scheduler of the timed activities: registers one manager for each activity type in a fixed order, ticks them
/// once a second and at midnight, turns the open and close of runs into hooks, red dots and events, has the steps
/// checked again when the player's progress moves, and applies remote overrides of the three activity tables and
/// the step flags that the backend sends back.
///
/// Sends EventOnActivityOpen and EventOnActivityClose (ActivityData*), EventOnActivityRewarded (ActivityDetail*) and
/// EventOnActivityDetailConditionChange (ActivityDetail*, whether the status changed).
class NewActivityManager : public Singleton<NewActivityManager> {
 public:
  static constexpr Seconds tickInterval = 1s;

  /// Once, at start-up, after the bag, the red dots and DFuncOpen. A run already under way opens in here.
  void Init();

  AActivityBase* GetActivityManagerByType(int activityType) const;
  template <class T>
  T* GetActivityManagerByType(int activityType) const {
    return dynamic_cast<T*>(GetActivityManagerByType(activityType));
  }
  ActivityData* GetActivityData(int activityId) const;
  /// The nearest activity of every type whose entry shows, in the order of registration.
  std::vector<ActivityData*> GetShowList() const;
  /// Shows one type's grant of a close that waits for the home page, with what a screen of its own left waiting;
  /// false when none waits. True also while one is on show: the next follows its claim.
  bool TryPopAutoRewardedPanel();
  /// Whether a grant waits for TryPopAutoRewardedPanel.
  bool HasAutoRewardedPanel() const;
  /// How many of the item the grants that wait for their pop-up hold, across restarts: in the bag since the grant,
  /// but not yet shown to the player, who sees them arrive at the pop-up's claim. Also those that wait for a screen
  /// of their activity's own (`AActivityBase::WaitForOwnScreen`), until it holds them.
  int WaitingToBeShown(int itemId) const;
  /// The managers in the order of registration.
  const std::vector<AActivityBase*>& Managers() const { return order_; }

  // Called by the records.
  void OnActivityOpen(ActivityData& data);
  void OnActivityClose(ActivityData& data);
  void OnActivityDetailRewarded(ActivityDetail& detail);

  /// Has one step look at its conditions again.
  void OnDetailRewardConditionHasChange(ActivityDetail& detail);
  /// Has every step of a run look at its conditions again, and lights their red dots.
  void RefreshSteps(const ActivityData& activity);
  /// Lights the step's red dot while it can be claimed.
  static void SetDetailRewardNotice(const ActivityDetail& detail);
  /// The red-dot path of a step: "Home.Events.Activity.TYPE.ACTIVITY.DETAIL".
  static std::string DetailNoticePath(const ActivityDetail& detail);

  static void Log(std::string_view text);

  /// Registers a manager; throws for a type without its row or registered twice.
  void RegistActivityManager(std::unique_ptr<AActivityBase> manager, std::unique_ptr<IActivityViewManager> view = {});

 private:
  void OnActivityTick();
  void OnChangeDay();
  void OnConfigOverrideSuccess(const EventObj& event);
  void OnLevelUpCallBack();
  void OnItemNumChangeCallBack(const EventObj& event);
  void OnWebTimeGetSuccess();
  void OnPatchUserData(const EventObj& event);
  /// Has the steps with a condition that matches look at their conditions again.
  void RecheckSteps(const std::function<bool(const ICondition&)>& matches);
  void IndexActivities(const AActivityBase& manager);

  ActivityViewManager viewManager_;
  /// The pop-up of the grant on show, until its claim.
  Weak<CompensationRewardPanel> showingGrant_;
  std::vector<std::unique_ptr<IActivityViewManager>> ownViewManagers_;
  OrderedMap<int, std::shared_ptr<ActivityData>> activityIdHash_;
  OrderedMap<int, std::unique_ptr<AActivityBase>> activityManagers_;
  std::vector<AActivityBase*> order_;
};
