#pragma once

#include "activities/core/AActivityBase.h"
#include "save/LocalDataModule.h"

struct EventObj;

/// The seven-day login (type 101, activity 1001): each day on which the game runs during the run counts, and day n
/// can be claimed from the nth counted day on. It keeps the highest claimed day in step with the backend.
class Activity7DayRewardManager : public AActivityBase, public ILocalDataModule {
 public:
  static constexpr std::string_view ModuleKey = "Activity7DayLoginReward";
  /// "DATE|COUNT", the date being the local day it was last counted.
  static constexpr std::string_view LoginTotalDays = "Ac7DayLoginDays";

  Activity7DayRewardManager();

  void OnActivityOpen(ActivityData& activity) override;
  void OnChangeDay() override;
  void AfterActivityConfigOverrideSuccess() override {}

  /// The remote switch is on, the type is open and the activity's period is under way.
  bool IsAcOpen() const;
  int GetLoginDays() const;
  std::vector<ActivityDetail*> GetCanClaimDetail() const;
  bool CanClaimReward() const { return !GetCanClaimDetail().empty(); }
  bool AllRewarded() const;
  /// The claimable days' rewards, added up by item in the order first met; none when nothing is claimable.
  std::optional<std::vector<Hint>> GetRewards() const;
  /// Once a process, when there is something to claim.
  bool CanShowActivityPanel() const;
  /// Opens the pop-up, which claims by itself.
  void ShowActivityPanel();
  bool IsPopShowed() const { return isPopShowed_; }

  static constexpr int kDays = 7;

  /// The day of the highest claimed step (1 to 7).
  int RewardedDays() const { return GetData<int>(RewardDays, 0); }
  void SetRewardedDays(int days) { SaveData(RewardDays, days); }
  /// Stores the claimed day and sends it to the backend.
  void OnGetReward(int days);
  void OnRewardDayAmend(int days);

  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;

  ActivityData* Activity() const { return GetActivityData(NewActivityId::ID_7DAYS_REARD); }

 private:
  /// Counts today, unless it is counted already.
  void CountLoginDay();
  bool CanCount() const;
  void OnPatchUserData(const EventObj& event);

  const std::string RewardDays;
  bool isPopShowed_ = false;
};
