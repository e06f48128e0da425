/*
 * Keeps one weekend race as a single record, from joining to settlement, on top of the shared race
 * base. The record pointer carries the state: null means there is no race, and Current hands the
 * same object to the base. Whether the race is over follows from the time left and the record's
 * close time, so a finished race still has its record until it is settled.
 */
#pragma once

#include <memory>

#include "activities/race/ARankActivityManager.h"

// WeekendRankPanel listens for OnFinishRank while it is open and gives way when the race was not
// ended by the panel itself.
enum class WeekendRankEvent { OnFinishRank = 0, OnSelfRankValueAdd = 1 };

/// The weekend race (type 701, entry 7011): one race to the close of the weekend run, without a goal; the places are
/// the order of the values, the player ahead of a robot with the same value. It is settled when the run closes.
class WeekendRankActivityManager : public ARankActivityManager {
 public:
  static constexpr std::string_view ModuleKey = "WeekendRankActivityManager";
  static constexpr std::string_view HasAutoPopStartPanelKey = "HasAutoPopStartPanel";
  /// No new race starts in a run's last four hours.
  static constexpr int64_t LastJoinSeconds = 14400;

  struct WeekendRankData : RankRecordBase {
    int64_t RankCloseTime = 0;
  };

  WeekendRankActivityManager();

  bool IsShow() const override;
  bool IsDynamicDurTimeActivity() const override { return false; }
  void OnActivityClose(ActivityData& activity) override;
  void OnActivityNatureClosed(ActivityData& activity, int times) override;
  int64_t GetRankLeftTime() const;
  float RankHardScale() const override;
  // Falls back to 0 when no index can be read.
  int RankIndex() const override { return GetNumber(RankIndexKey, 0, CheckedNumber::kMostCount).value_or(0); }
  std::vector<int> RankRobotLevels() const override;
  void SetRankRobotLevels(const std::vector<int>& levels) override { SaveData(RankRobotsLevelKey, levels); }
  void RequestJoinRank() override;
  void FinishRank() override;
  // The manager keeps ownership and null means no race. The panel writes Shown through this
  // pointer and must then call SaveRank itself.
  WeekendRankData* CurWeekendRankData() const { return record_.get(); }

  int GetRoleRank(std::string_view roleId) const override;
  // False without a record. With a record, 1 second left still counts as running and 0 as
  // finished.
  bool IsRankFinish() const override { return record_ && GetRankLeftTime() < 1; }
  int GetRoleRankValue(std::string_view roleId) const;
  std::vector<Hint> GetRankRewards(int place) const override;

  bool CanAutoPopStartPanel() const;
  void AutoPopStartPanel();
  bool CanAutoPopFinishPanel() const;
  void AutoPopFinishPanel();

 protected:
  RankRecordBase* Current() const override { return record_.get(); }
  void SetCurrent(const platform::Json* saved) override;
  platform::Json CurrentJson() const override;
  bool IsOverForPlayer() const override { return IsRankFinish(); }
  // Strictly later than the close: at exactly RankCloseTime this is still false.
  bool IsAfterClose(int64_t now) const override { return record_ && now > record_->RankCloseTime; }
  void RefreshOrder(std::string_view roleId) override;
  void SendSelfValueAdd(int before, int after) override;
  void OnRobotEvent(const EventObj& event) override;
  RankRobotEvent HeardRobotEvent() const override { return RankRobotEvent::RobotProgressRefresh; }
  bool OnWhenNetworkReturns() const override;
  void AfterToggle(bool on) override;
  std::vector<std::string> ExtraClearKeys() const override { return {std::string(HasAutoPopStartPanelKey)}; }
  int DetailPlace(const ActivityDetail& detail) const override;
  // RankIndex counts from 0, so index 0 is reported as round 1.
  int AnalyticsRound() const override { return RankIndex() + 1; }
  std::string_view RaceName() const override { return "weekend"; }
  std::string_view LogPrefix() const override { return "WeekendRank: "; }

 private:
  void SettleRank();

  std::unique_ptr<WeekendRankData> record_;
  bool isRobotToggle_ = false;
};
