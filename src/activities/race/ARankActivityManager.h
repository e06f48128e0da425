#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/AActivityBase.h"
#include "activities/race/IRankActivity.h"
#include "activities/race/RankEnum.h"
#include "activities/race/RankRobot.h"
#include "config/tables/Hint.h"
#include "core/EventCenter.h"
#include "platform/JsonFwd.h"
#include "save/CheckedNumber.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_DAILY_RANK = 601;
inline constexpr int TYPE_WEEKEND_RANK = 701;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_DAILY_RANK = 6011;
inline constexpr int ID_WEEKEND_RANK = 7011;
}  // namespace NewActivityId

/// What settling a race that is over for the player did.
enum class RankSettle { None, Finished, Paid };

/// What both race records hold.
struct RankRecordBase {
  virtual ~RankRecordBase() = default;
  bool Shown = false;
  int RankValue = 0;
  RankEnum Kind = RankEnum::Level;
  std::vector<std::string> RobotIds;
  std::vector<std::string> RankRoles;
  int64_t RankStartTime = 0;
  int64_t LastAddValueTime = 0;
};

/// What the daily and the weekend race share: hearing progress of the race's kind, their robots and how they are
/// switched with the application, saving and restoring, clearing, the place rewards and the analytics.
class ARankActivityManager : public AActivityBase, public IRankActivity {
 public:
  static constexpr std::string_view RankDataKey = "RankData";
  static constexpr std::string_view RankRobotsKey = "RankRobots";
  static constexpr std::string_view RankRobotsLevelKey = "RankRobotsLevel";
  static constexpr std::string_view UserLastRankKey = "UserLastRank";
  static constexpr std::string_view RankIndexKey = "RankIndex";
  static constexpr std::string_view HasAutoPopFinishPanelKey = "HasAutoPopFinishPanel";
  static constexpr std::string_view RankHistoryKey = "RankHistoryKey";
  static constexpr std::string_view RankValueHistoryKey = "RankValueHistoryKey";

  ARankActivityManager(std::string moduleKey, int activityType, int activityId);

  void OnRegistSuccess() override;
  void OnActivityOpen(ActivityData& activity) override;
  void AfterActivityConfigOverrideSuccess() override {}

  bool HasRunningRank() const { return Current() != nullptr; }
  /// The kind of the running race; Level without one.
  RankEnum RunningKind() const { return Current() ? Current()->Kind : RankEnum::Level; }
  virtual void RequestJoinRank() = 0;
  virtual void FinishRank() = 0;
  virtual std::vector<Hint> GetRankRewards(int place) const = 0;
  virtual float RankHardScale() const = 0;
  virtual std::vector<int> RankRobotLevels() const = 0;
  virtual void SetRankRobotLevels(const std::vector<int>& levels) = 0;
  virtual int RankIndex() const = 0;
  int UserLastRank() const { return GetNumber(UserLastRankKey, 0, CheckedNumber::kMostCount).value_or(0); }
  ARankRobot* GetRobot(std::string_view roleId) const;
  int64_t GetRoleLastAddValueTime(std::string_view roleId) const;
  const std::map<std::string, std::unique_ptr<ARankRobot>, std::less<>>& Robots() const { return robots_; }
  bool HasRankRewardsWaitClaim() const;
  /// Grants the place reward of a race that is over for the player; `rewards` gets what was granted.
  bool TryClaimSelfRankRewards(std::vector<Hint>& rewards);
  /// A race that is over for the player and that no claim ended: its place, when it has one, is paid into the rewards
  /// that wait for their pop-up, and the race is finished, so that the next one can start.
  RankSettle SettleOverRank();
  void TryRefreshNotice() { RefreshNeedClick(); }
  /// Adds to the player's value, refused when the race is over for the player or the clock is out of its span.
  void AddValue(int amount);
  void ToggleRobots(bool on);
  void SaveRank();
  /// Debug: "index|progress" sets the value of the racer at that index of the racers.
  void GmSetProgress(std::string_view text);
  int ActivityId() const { return activityId_; }
  /// The player's race has ended: its place is settled, to be claimed or gone on from.
  bool IsOverNow() const { return HasRunningRank() && IsOverForPlayer(); }

 protected:
  virtual RankRecordBase* Current() const = 0;
  virtual void SetCurrent(const platform::Json* saved) = 0;
  virtual platform::Json CurrentJson() const = 0;
  virtual bool IsOverForPlayer() const = 0;
  virtual bool IsAfterClose(int64_t /*now*/) const { return false; }
  /// After the player's value or a racer's changed: the finish list or the order.
  virtual void RefreshOrder(std::string_view roleId) = 0;
  virtual void OnPlayerValueAdded(int /*amount*/) {}
  virtual void SendSelfValueAdd(int before, int after) = 0;
  virtual void OnRobotEvent(const EventObj& event) = 0;
  virtual RankRobotEvent HeardRobotEvent() const = 0;
  /// What the network clock and a network change ask the robots to be.
  virtual bool OnWhenNetworkReturns() const { return true; }
  virtual void AfterToggle(bool /*on*/) {}
  virtual std::vector<std::string> ExtraClearKeys() const { return {}; }
  /// The place of a step's condition; 0 when it has none.
  virtual int DetailPlace(const ActivityDetail& detail) const = 0;
  /// "v1" of the race's analytics.
  virtual int AnalyticsRound() const = 0;
  virtual std::string_view RaceName() const = 0;
  virtual std::string_view LogPrefix() const = 0;

  void Log(std::string_view text) const;
  void RefreshNeedClick();
  /// Makes the robots and the record; no race when the factory refuses.
  bool MakeRobots(RankEnum kind, int goal, int64_t destroyTime, const std::optional<std::vector<int>>& counts,
                  bool useTotalDay, std::vector<std::unique_ptr<ARankRobot>>& made);
  void AdoptRobots(std::vector<std::unique_ptr<ARankRobot>> made);
  void TryResumeRank();
  void ClearRank();
  void LogRace(std::string_view name);
  void AppendHistory();
  int PlayerPlace() const;

  std::map<std::string, std::unique_ptr<ARankRobot>, std::less<>> robots_;

 private:
  void OnPause(const EventObj& event);
  void SaveRankAtFrameEnd();
  void OnProgress(RankEnum kind, int amount) {
    if (const auto* record = Current(); record && record->Kind == kind) AddValue(amount);
  }

  int activityId_;
  bool saveQueued_ = false;
};
