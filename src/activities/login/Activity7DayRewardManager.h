#pragma once

#include "activities/core/AActivityBase.h"
#include "save/LocalDataModule.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_7DAYS_LOGIN = 101;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_7DAYS_REARD = 1001;
}  // namespace NewActivityId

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
  int RewardedDays() const {
    const ActivityData* activity = Activity();
    return GetNumber(RewardDays, 0, activity ? static_cast<int>(activity->Details.size()) : 0).value_or(0);
  }
  void SetRewardedDays(int days) { SaveData(RewardDays, days); }
  /// Stores the claimed day and sends it to the backend.
  void OnGetReward(int days);
  void OnRewardDayAmend(int days);

  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;

  ActivityData* Activity() const { return GetActivityData(NewActivityId::ID_7DAYS_REARD); }

  struct LoginRecord {
    std::string date;
    int count = 0;
  };

 private:
  /// Counts today, unless it is counted already.
  void CountLoginDay();
  bool CanCount() const;
  /// The stored record, checked; none when absent or damaged.
  std::optional<LoginRecord> Record() const;
  void OnPatchUserData(const EventObj& event);

  const std::string RewardDays;
  bool isPopShowed_ = false;
};
