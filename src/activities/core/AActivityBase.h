#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "activities/core/AFeatureBase.h"
#include "activities/core/ActivityData.h"
#include "activities/core/ActivityTypes.h"

class IActivityViewManager;

/// The base of a timed activity's manager, one subclass for each row of `activity_type_list`. It loads the type's row
/// and its activities, opens the type when its conditions hold, starts a new player's run at the moment the type
/// opens, closes at the next start a run that ended while the game was away, grants what was left at a run's close,
/// and keeps the state of the entries' red dots. Every value named here lives in the subclass's module.
///
/// The scheduler (NewActivityManager) creates the managers, calls Init and OnRegistSuccess, and drives the rest.
/// A subclass names its module and type, and overrides the hooks that its activity needs.
class AActivityBase : public AFeatureBase {
 public:
  static constexpr std::string_view realOpenTimeKey = "real_open_time";
  static constexpr std::string_view activityOpenedKey = "activity_opened";
  static constexpr std::string_view activityClickedKey = "activity_clicked";
  static constexpr std::string_view activityNeedClickKey = "activity_need_click";
  static constexpr std::string_view lastActiveTime = "last_active_time";
  static constexpr std::string_view lastActiveActivityId = "last_active_activityid";
  static constexpr std::string_view lastActiveActivityTimes = "last_active_activity_times";
  static constexpr std::string_view noClaimDetails = "no_claim_details";
  static constexpr std::string_view claimedDetails = "claimed_details";
  static constexpr std::string_view waitPopAutoRewards = "wait_pop_auto_rewards";
  static constexpr std::string_view waitOwnScreenRewards = "wait_own_screen_rewards";

  using ActivityList = std::vector<std::shared_ptr<ActivityData>>;

  AActivityBase(std::string moduleKey, int activityType);

  // The per-activity form of the feature's flags, for the nearest activity.
  bool IsFirstAdd() const override;
  void SetFirstAdd(bool firstAdd) override;
  bool IsNeedClick() const override;
  void SetNeedClick(bool click) override;

  // Hooks, in the order that the life of a type meets them.
  virtual void OnRegistSuccess();
  virtual void OnOpenRuleChange() { CheckActivityIsOpen(); }
  virtual void OnActivityNatureClosed(ActivityData& activity, int times);
  virtual void OnActivityOpen(ActivityData& activity);
  /// Whether a run may start at the moment the type opens.
  virtual bool IsDynamicDurTimeActivity() const { return true; }
  virtual void OnActivityDetailRewarded(ActivityDetail&) {}
  virtual void AfterActivityAutoRewarded(ActivityData&) {}
  virtual void OnActivityDetailConditionChange(ActivityDetail&, bool /*statusChanged*/) {}
  virtual void OnActivityClose(ActivityData& activity);
  virtual void Tick();
  virtual void OnChangeDay();
  int GetActivityType() const { return activityType_; }
  bool IsAutoRewardOnActivityClose() const { return AutoRewardHandle_ != AutoRewardHandle::None; }
  /// What waits for the pop-up of rewards that a close granted, which opens the gifts among them from the bag. It
  /// waits, across restarts, until the player has claimed the pop-up: one that is closed unseen leaves it waiting.
  /// Its coins and diamonds are in the bag from the grant, and left out of every counter until then
  /// (`NewActivityManager::WaitingToBeShown`).
  std::vector<Hint> WaitingAutoRewards() const;
  /// What is shown in its pop-up now takes the place of the first `replaced` that waited: the gifts' contents, once
  /// they are opened. Rewards granted meanwhile keep waiting after them.
  void ReplaceWaitingAutoRewards(size_t replaced, const std::vector<Hint>& shown);
  /// The pop-up's claim: the first `claimed` rewards that wait are shown.
  void ForgetWaitingAutoRewards(size_t claimed);
  /// A grant that a screen of the activity's own shows a moment after it was paid (a stage's reward flying out of
  /// its entry, a race's box flying out of its row, a weekend box's contents once it has moved away) waits for that
  /// screen in a list of its own, across restarts, and every counter leaves it out until the screen holds it. With
  /// the grant, in its frame: a screen is then on its way to all that waits, also what an earlier one left.
  void WaitForOwnScreen(const std::vector<Hint>& rewards);
  std::vector<Hint> WaitingForOwnScreen() const;
  /// The screen is up and holds what waited for it, which is shown now.
  void OwnScreenShown();
  /// The screen did not come, or went before it was up: what waited for it waits for the activity's next look
  /// (`ShowsOwnScreenRewards`), else for the home page's pop-up of the type's grants.
  void OwnScreenMissed();
  /// Whether a screen of this run of the game is on its way to what waits for it.
  bool IsOwnScreenComing() const { return ownScreenComing_; }
  /// Whether the activity shows by itself what a screen of its own left waiting, as a kill before it came does; if
  /// not, the home page's pop-up of its grants shows it.
  virtual bool ShowsOwnScreenRewards() const { return false; }
  /// Hands what a screen of its own left waiting, and that the activity does not show itself, to the pop-up of its
  /// grants; a type without that pop-up counts it at once. Whether anything waits for that pop-up afterwards.
  bool HandOwnScreenRewardsToPopUp();
  /// Whether the entry stays once every step is claimed.
  virtual bool IsActivityShowOnAllRewardClaimed() const { return true; }
  /// Whether a close clears the claimed flags, so that the next run offers every step again.
  virtual bool IsActivityCloseResetRewardedStatus() const { return false; }
  /// Whether the module is wiped when the activity is over.
  virtual bool IsActivityOverClearData() const { return true; }
  /// The values of the module that such a wipe keeps, besides the grant that waits and the runs that paid each step.
  virtual std::vector<std::string> KeptOverClear() const { return {}; }
  bool IsOpen() const override { return isTypeOpen_; }
  bool IsShow() const override;
  void OnEnterError() override;
  bool IsFirstAdd(int activityId) const;
  void SetFirstAdd(int activityId, bool firstAdd);
  bool IsNeedClick(int activityId) const;
  void SetNeedClick(int activityId, bool click);
  /// After a remote override of the activity tables touched this type.
  virtual void AfterActivityConfigOverrideSuccess() = 0;

  void Init(IActivityViewManager& viewManager);
  bool Inited() const { return inited_; }
  /// Whether the type's row was found; a type without one cannot be registered.
  bool HasTypeRow() const { return hasTypeRow_; }

  const ActivityList& ActivityDatas() const { return activityDatas_; }
  ActivityData* GetActivityData(int activityId) const;
  /// Of the activities that are over, the one that closed last.
  ActivityData* GetLastActivity() const;
  /// The first running activity, else the next to start; null when all are over.
  ActivityData* GetNearlyActivity() const;
  ActivityDetail* GetActivityDetail(int detailId) const;
  /// The moment the type opened for this activity, when its start was moved there; 0 otherwise.
  int64_t GetActivityRealStartTime(int activityId) const;
  /// Offers a step again within its run: clears its claimed flag, and forgets that the current run paid it.
  void ResetActivityDetailRewardStatus(ActivityDetail* detail);
  /// Notes that a step was paid in its run: the current one, or the one that a close at the start is granting.
  void RecordPaidRun(const ActivityDetail& detail);
  /// Whether the step was paid in the run that starts then.
  bool IsPaidInRun(const ActivityDetail& detail, int64_t runStart) const;
  /// Clears what the type stored for runs that are over, but for the grant that still waits to be shown and the runs
  /// that paid each step: a run that comes again, on a clock put back to it, pays nothing twice.
  void ClearOverData();
  /// While a close at the start grants, the start of the run that ended; the lowest number when it cannot be told.
  std::optional<int64_t> GrantedRunStart() const { return grantedRunStart_; }
  /// Remembers the running activity and its steps, so that the next start can close a run that ends meanwhile.
  void SaveLastActivityInfo();
  /// Forgets that again, once the run has closed.
  void ClearLastActivityInfo();

  // Remote overrides of the three activity tables.
  void OnActivityTypeOverride();
  void OnActivityDataOverride(int activityId);
  void OnActivityDetailOverride(int detailId);
  void TryReloadConfig();

  bool UseWebTime() const { return UseWebTime_; }
  ActivityTimeMode GetActivityTimeMode() const { return ActivityTimeMode_; }
  AutoRewardHandle GetAutoRewardHandle() const { return AutoRewardHandle_; }
  AutoRewardUiHandle GetAutoRewardUiHandle() const { return AutoRewardUiHandle_; }
  const RewardInfo::ConditionList& OpenConditions() const { return openConditions_; }
  IActivityViewManager* ViewManager() const { return viewManager_; }
  int64_t Now() const;

 protected:
  /// May leave out steps of an automatic grant.
  virtual void AutoRewardFilter(std::vector<ActivityDetail*>&) {}
  void CheckActivityIsOpen();
  void AutoRewardedDetails(std::vector<ActivityDetail*> details);
  /// Adds to what waits, which a grant of its own must not replace.
  void AddWaitingAutoRewards(const std::vector<Hint>& rewards);

 private:
  void LoadConfig();
  /// Stores what waits, and has the counters, which leave it out, look again.
  void SaveWaitingAutoRewards(const std::vector<Hint>& waiting);
  /// Clears a step's claimed flag at a run's close: the run that paid it is still known to have done so.
  void ClearClaimedFlag(ActivityDetail* detail);
  /// A dynamic activity's stored start that no run had (damage) is moved to now, keeping what its steps were paid.
  void RebaseDamagedStarts();
  /// Wipes the module of an activity found over at the start, keeping the grant that waits to be shown.
  void ClearOverActivity(ActivityData& activity);
  void NotifyActivitiesOpenChange();
  bool CanRecordStartTimeWithCurrentTime(const ActivityData& activity) const;
  std::string NeedClickPath(int activityId) const;

  int activityType_;
  bool inited_ = false;
  bool hasTypeRow_ = false;
  bool isTypeOpen_ = false;
  std::vector<int> openedList_, clickedList_, needClickList_;
  bool UseWebTime_ = false;
  ActivityTimeMode ActivityTimeMode_ = ActivityTimeMode::Local;
  AutoRewardHandle AutoRewardHandle_ = AutoRewardHandle::None;
  AutoRewardUiHandle AutoRewardUiHandle_ = AutoRewardUiHandle::None;
  ActivityList activityDatas_;
  /// Records replaced by a reload, which screens may still hold.
  std::vector<ActivityList> retired_;
  RewardInfo::ConditionList openConditions_;
  IActivityViewManager* viewManager_ = nullptr;
  /// The start of the run that a close at the start grants, while it does.
  std::optional<int64_t> grantedRunStart_;
  bool ownScreenComing_ = false;
};
