#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "activities/core/ActivityTypes.h"
#include "config/tables/ActivityTables.h"
#include "economy/bag/RewardInfo.h"

class AActivityBase;
class ActivityData;

/// A reward step of an activity: a row of `activity_details`, with its rewards, its rule and where it stands.
class ActivityDetail {
 public:
  ActivityDetail(const DataActivity_Details& row, ActivityData& activity);

  int DetailId = 0;
  int DetailGroup = 0;
  std::string DetailName;
  std::string Description;
  RewardStatus Status = RewardStatus::Lock;
  /// "ACTIVITY_DETAIL_rewarded", in the manager's module.
  std::string RewardPlayerPrefsKey;
  /// "ACTIVITY_DETAIL_paid_runs": the starts of the latest runs in which the step was paid, in the manager's module.
  /// A run that comes again, as when a clock that was set ahead is set right, finds its steps paid.
  std::string PaidRunsKey;
  const DataActivity_Details* Config = nullptr;

  ActivityData& GetActivityData() const { return *activity_; }
  const RewardInfo& GetRewardInfo() const { return rewardInfo_; }
  const RewardInfo::ConditionList& Conditions() const { return rewardInfo_.Conditions(); }
  template <class T>
  T* GetCondition() const {
    for (const auto& condition : Conditions())
      if (auto* found = dynamic_cast<T*>(condition.get())) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetConditions() const {
    std::vector<T*> found;
    for (const auto& condition : Conditions())
      if (auto* one = dynamic_cast<T*>(condition.get())) found.push_back(one);
    return found;
  }

  /// Reads the stored flag and, while its run is under way, whether that run paid it; then the conditions. A rule that
  /// could not be read keeps the step locked.
  void CheckRewardStatus();
  /// Grants the step's rewards and has the scheduler mark it rewarded. Unless told to ignore the rule, only a claimable
  /// step inside the reward window gives anything.
  std::optional<std::vector<Hint>> GetReward(bool notifyChange, bool ignoreGetRewardRule = false);
  bool GetReward(std::vector<Hint>& rewards, bool notifyChange, bool ignoreGetRewardRule = false);
  /// "activity_reward_TYPE_ACTIVITY_DETAIL".
  std::string GetRewardSource() const;
  /// Reads its row again, when the table still has it.
  void TryReloadConfig();

 private:
  void Load(const DataActivity_Details& row);

  ActivityData* activity_;
  RewardInfo rewardInfo_{{}, {}};
  bool malformedRule_ = false;
};

/// An activity: a row of `activity_list`, with its whole period and its runs (run, cooling, run, ...), on its
/// manager's clock. Times are Unix seconds.
class ActivityData {
 public:
  ActivityData(const DataActivity_List& row, AActivityBase& manager);

  int ActivityId = 0;
  int ActivityType = 0;
  std::string ActivityName;
  /// The current run, from 1; 0 before the first.
  int ActivityTimes = 0;
  /// Runs in all: `repeat_times` + 1, or the largest int when endless.
  int ActivityTotalTimes = 0;
  const DataActivity_List* Config = nullptr;
  /// The reward steps in the row's order.
  std::vector<std::unique_ptr<ActivityDetail>> Details;

  /// Computes the period, the week schedule and the current run.
  void InitTimeInfo();
  void Tick();
  void OnChangeDay();
  /// Closes the current run once its end has passed, as its own tick or day change would.
  void CloseIfEnded();

  /// Now inside the whole period.
  bool IsOpen() const;
  /// Now inside the current run.
  bool IsRunning() const;
  /// The period has ended; never for an endless activity.
  bool IsOver() const;
  bool IsAllRewarded() const;
  /// Now inside the reward window, both ends included.
  bool CanGetReward() const;
  bool IsEndless() const { return endless_; }
  /// The current run has been reported open and not yet closed.
  bool IsOpenInited() const { return openInited_; }
  void SetOpenInited(bool value) { openInited_ = value; }
  bool IsActiveToday() const { return isActiveToday_; }

  ActivityDetail* GetActivityDetail(int detailId) const;
  AActivityBase& Manager() const { return *manager_; }
  template <class T>
  T* ManagerAs() const {
    return dynamic_cast<T*>(manager_);
  }

  /// Computes the period and the window of the current run again. With `rebased`, the period has just been made to
  /// start now, so the current run is the first.
  void ForceCalculateActivityDurTime(bool rebased = false);
  /// (start, close, end of the cooling after it) of run `times`.
  std::tuple<int64_t, int64_t, int64_t> GetActivityDurTimeByTimes(int times) const;
  void TryInvokeActivityOpen();
  void TryInvokeActivityClose();
  void TryReloadConfig();

  int64_t StartTime() const { return startTime_; }
  int64_t CloseTime() const { return closeTime_; }
  int64_t DurStartTime() const { return durStartTime_; }
  int64_t DurCloseTime() const { return durCloseTime_; }
  int64_t DurCoolingEnd() const { return durCoolingEndTime_; }
  int TimeType() const { return Config ? Config->time_type : 0; }

  /// The offsets from midnight of the week schedule's window nearest to today, joined across whole days.
  std::pair<int64_t, int64_t> GetNearlyWeekTime() const;

 private:
  void Load(const DataActivity_List& row);
  int64_t Now() const;
  void CalculateStartAndCloseTime();
  void CalculateActivityTimes();
  bool AddActivityTimes();
  void StoreRun(int times);
  /// The last run that the lists of lengths name; those after it last no time.
  int LastListedRun() const;
  /// The time from the start of run 1 to the start of run `times`.
  int64_t TimeBefore(int64_t times) const;
  int64_t GetDurTime(int times) const;
  int64_t GetDurCoolingTime(int times) const;
  int64_t Length(const std::vector<float>& list, int times) const;
  bool GetTodayIsOpen() const;
  void CheckDispatchEvents();

  AActivityBase* manager_;
  bool endless_ = false;
  bool isActive_ = false;
  bool isActiveToday_ = false;
  int64_t startTime_ = 0, closeTime_ = 0, rewardStartTime_ = 0, rewardCloseTime_ = 0, logicStartTime_ = 0;
  bool needCheckWeek_ = false;
  /// Weekday (1 Monday to 7 Sunday) to its window in seconds after midnight, in the order of `open_week`.
  std::vector<std::pair<int, std::pair<int64_t, int64_t>>> weekTimeArr_;
  bool openInited_ = false;
  int64_t durStartTime_ = 0, durCloseTime_ = 0, durCoolingEndTime_ = 0;
};
