#pragma once

#include <memory>
#include <optional>

#include "activities/race/ARankActivityManager.h"

enum class DailyRankEvent { OnFinishRank = 0, OnSelfRankValueAdd = 1 };

/// The daily race (type 601, entry 6011): a series of races a day against robots, each to a goal, where the first
/// three to reach it take the places. A win moves the player to the day's next stage; every race's place tunes the
/// next race's robots.
class DailyRankActivityManager : public ARankActivityManager {
 public:
  static constexpr std::string_view ModuleKey = "DailyRankActivityManager";
  static constexpr std::string_view LastAutoPopStartPanelTimeKey = "LastAutoPopStartPanelTime";
  static constexpr std::string_view RankCountKey = "RankCount";
  static constexpr std::string_view LastCreateRankTimeKey = "LastCreateRankTime";
  static constexpr std::string_view RankIndexJoinHistoryKey = "RankIndexJoinHistoryKey";

  struct DailyRankData : RankRecordBase {
    int LastRankValue = 0;
    int RankGoals = 0;
    std::vector<std::string> RankList;
    int RankLimitTime = 0;
    int WaitShowValue = 0;

    int64_t GetRankLeftTime(int64_t now) const;
    /// Takes the progress that the home screen has not shown yet.
    int PopWaitShowValue() { return std::exchange(WaitShowValue, 0); }
  };

  DailyRankActivityManager();

  bool IsShow() const override;
  int MaxRankCount() const;
  float RankHardScale() const override;
  int RankIndex() const override;
  int RankCount() const;
  std::vector<int> RankRobotLevels() const override;
  void SetRankRobotLevels(const std::vector<int>& levels) override;
  void RequestJoinRank() override;
  void FinishRank() override;
  DailyRankData* CurDailyRankData() const { return record_.get(); }

  int GetRoleRank(std::string_view roleId) const override;
  /// The racers as the race screen lists them: those placed in their places' order, then the others by their values,
  /// highest first, the player first of equals.
  std::vector<std::string> RolesInOrder() const;
  bool IsRankFinish() const override { return IsOverForPlayer(); }
  int GetRoleRankValue(std::string_view roleId, bool shown = false) const;
  float GetRoleProgress(std::string_view roleId, bool shown = false) const;
  bool NeedShowProgress(std::string_view roleId) const;
  void MarkShowProgress(std::string_view roleId);
  bool IsRoleFinish(std::string_view roleId) const;
  int64_t GetRankLeftTime() const { return record_ ? record_->GetRankLeftTime(Now()) : 0; }
  /// The race's one clock, which its entry, its start screen and its race screen all show: the running race's seconds
  /// left, or else the length of the race that the player would join now; none while neither is there.
  std::optional<int64_t> RaceClock() const;
  std::vector<Hint> GetRankRewards(int place) const override;

  bool CanAutoPopStartPanel() const;
  void AutoPopStartPanel();
  bool CanAutoPopFinishPanel() const;
  void AutoPopFinishPanel();
  void TryAutoPopNextRankStartPanel();
  /// The kind and the goal of the running race, else of the next one.
  void GetNearlyRankInfo(RankEnum& kind, int& goal) const;

 protected:
  RankRecordBase* Current() const override { return record_.get(); }
  void SetCurrent(const platform::Json* saved) override;
  platform::Json CurrentJson() const override;
  bool IsOverForPlayer() const override;
  void RefreshOrder(std::string_view roleId) override;
  void OnPlayerValueAdded(int amount) override { record_->WaitShowValue += amount; }
  void SendSelfValueAdd(int before, int after) override;
  void OnRobotEvent(const EventObj& event) override;
  RankRobotEvent HeardRobotEvent() const override { return RankRobotEvent::RobotFinish; }
  int DetailPlace(const ActivityDetail& detail) const override;
  int AnalyticsRound() const override { return RankCount() + 1; }
  std::string_view RaceName() const override { return "daily"; }
  std::string_view LogPrefix() const override { return "DailyRank: "; }

 private:
  /// Whether the day of the last race created is over, so that the day's values start again.
  bool IsNewDay() const;
  template <class T>
  T DayValue(std::string_view key, T fresh) const;

  std::unique_ptr<DailyRankData> record_;
};
