#pragma once

#include "activities/core/AActivityBase.h"
#include "platform/DateTime.h"
#include "platform/Fields.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_TRAVEL_PASS = 401;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_TRAVEL_PASS_1 = 4011;
}  // namespace NewActivityId

/// What a run had when it closed: its points and whether the pass was bought in it.
struct TravelPassClosedRun {
  int64_t Start = 0;
  int Score = 0;
  bool Bought = false;
  FIELDS(TravelPassClosedRun, Start, Score, Bought)
};

/// The travel pass (type 401, activity 4011): points for every main level of the running run, a ladder of free and
/// paid rewards that unlock with them, and a token, bought in the store, that opens the paid ones. A run's close
/// gives a buyer the gifts left unclaimed and starts the next run from nothing. A run that comes again, as when a
/// clock believed far behind is set right, comes back with its points and its pass.
class TravelPassTypeActivity : public AActivityBase {
 public:
  static constexpr std::string_view ModuleKey = "travel_pass";
  static constexpr std::string_view ScoreKey = "activity_score";
  static constexpr std::string_view ShowDateTimeKey = "activity_show_date_time";
  static constexpr std::string_view ClickedActiveKey = "activity_clicked_active";
  static constexpr std::string_view UpgradePass1Key = "activity_upgrade_pass1";
  static constexpr std::string_view ClosedRunsKey = "activity_closed_runs";
  /// The latest closed runs kept.
  static constexpr size_t kClosedRunsKept = 8;

  TravelPassTypeActivity() : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_TRAVEL_PASS) {}

  void OnRegistSuccess() override;
  void OnActivityNatureClosed(ActivityData& activity, int times) override;
  void OnActivityOpen(ActivityData& activity) override;
  void OnActivityDetailRewarded(ActivityDetail& detail) override;
  void OnActivityClose(ActivityData& activity) override;
  bool IsActivityShowOnAllRewardClaimed() const override { return false; }
  bool IsActivityCloseResetRewardedStatus() const override { return true; }
  std::vector<std::string> KeptOverClear() const override { return {std::string(ClosedRunsKey)}; }
  bool IsOpen() const override;
  /// The ladder holds the records that an override replaced, so it is built again.
  void AfterActivityConfigOverrideSuccess() override;

  ActivityData* currentActivity() const { return GetNearlyActivity(); }
  bool IsAcRunning() const;
  bool CanShowEnterBtn() const { return IsAcRunning(); }

  /// The most points that a run holds; past it the score stays.
  static constexpr int kMostScore = 100'000'000;

  /// A stored score out of range reads as 0.
  int Score() const { return GetNumber(ScoreKey, 0, kMostScore).value_or(0); }
  void SetScore(int score) { SaveData(ScoreKey, score); }
  bool ClickedActive() const { return GetData<bool>(ClickedActiveKey, false); }
  void SetClickedActive(bool clicked) { SaveData(ClickedActiveKey, clicked); }
  /// When the entry first showed in this run; the default date-time before that, and for an unreadable value.
  DateTime ShowDateTime() const;
  void SetShowDateTime(DateTime time);
  static bool IsUnsetDateTime(DateTime time) { return time == DateTime(); }

  /// Everything that a run kept, but the guides and the reveal already shown.
  void ResetLocalData();
  /// The latest closed runs, without an entry that no play makes.
  std::vector<TravelPassClosedRun> ClosedRuns() const;

 protected:
  void AutoRewardFilter(std::vector<ActivityDetail*>& details) override;

 private:
  /// Notes what the run that starts then had, before its close clears it.
  void KeepClosedRun(int64_t start);
  /// Gives a run that comes again what it had at its close.
  void RestoreClosedRun(const ActivityData& activity);
};
