/*
 * Runs the weekend race of the player against robots: joining, ordering, settling and finishing
 * it, and turning its record to and from JSON. A join builds the robots and a record that holds
 * the close time and the racers' ids; robot events then sort those ids again, and a place is an
 * id's position in that list. When the time is up, SettleRank only announces it, and FinishRank
 * later stores the place, adjusts the robots' levels and clears the race. Most methods take an
 * empty record to mean that no race is joined.
 */
#include "activities/race/WeekendRankActivityManager.h"

#include <algorithm>
#include <cmath>

#include "activities/core/Conditions.h"
#include "activities/race/RaceIds.h"
#include "activities/race/RankConditions.h"
#include "activities/race/RankUtil.h"
#include "activities/race/WeekendRankPanel.h"
#include "config/topics/QvConfigManager.h"
#include "platform/Json.h"
#include "profile/profile/PersonalInformationManager.h"
#include "ui/panel/UIManager.h"

using platform::Json;

WeekendRankActivityManager::WeekendRankActivityManager()
    : ARankActivityManager(std::string(ModuleKey), NewActivityType::TYPE_WEEKEND_RANK, NewActivityId::ID_WEEKEND_RANK) {
}

// The keys have to match those of CurrentJson. The data is filled aside and adopted last, so a
// read that throws leaves the old record in place.
void WeekendRankActivityManager::SetCurrent(const Json* saved) {
  if (!saved) {
    record_.reset();
    return;
  }
  auto data = std::make_unique<WeekendRankData>();
  saved->at("Shown").get_to(data->Shown);
  saved->at("RankValue").get_to(data->RankValue);
  // Kind is saved as its number under "RankEnum", so renumbering the enumeration would change the
  // meaning of saved races.
  data->Kind = static_cast<RankEnum>(saved->at("RankEnum").get<int>());
  saved->at("RobotIds").get_to(data->RobotIds);
  saved->at("RankRoles").get_to(data->RankRoles);
  saved->at("RankStartTime").get_to(data->RankStartTime);
  saved->at("RankCloseTime").get_to(data->RankCloseTime);
  saved->at("LastAddValueTime").get_to(data->LastAddValueTime);
  record_ = std::move(data);
}

Json WeekendRankActivityManager::CurrentJson() const {
  if (!record_) return Json();
  return Json{{"Shown", record_->Shown},
              {"RankValue", record_->RankValue},
              {"RankEnum", static_cast<int>(record_->Kind)},
              {"RobotIds", record_->RobotIds},
              {"RankRoles", record_->RankRoles},
              {"RankStartTime", record_->RankStartTime},
              {"RankCloseTime", record_->RankCloseTime},
              {"LastAddValueTime", record_->LastAddValueTime}};
}

float WeekendRankActivityManager::RankHardScale() const {
  return static_cast<float>(QvConfigManager::Instance().GetWeekendRankHardScale());
}

std::vector<int> WeekendRankActivityManager::RankRobotLevels() const {
  return GetNumbers(RankRobotsLevelKey, 1, CheckedNumber::kMostLevel).value_or(std::vector<int>{1, 1, 1});
}

// A joined race counts down to the close time stored at the join. The result goes below zero once
// that time has passed, and is 0 when there is neither a race nor an activity.
int64_t WeekendRankActivityManager::GetRankLeftTime() const {
  if (record_) return record_->RankCloseTime - Now();
  // The close of the current run, not of the whole repeating activity.
  if (const ActivityData* nearly = GetNearlyActivity()) return nearly->DurCloseTime() - Now();
  return 0;
}

// A joined race stays visible as long as the activity is open. Without one, more than
// LastJoinSeconds must be left, so nobody is offered a race about to close.
bool WeekendRankActivityManager::IsShow() const {
  const ActivityData* nearly = GetNearlyActivity();
  if (!IsOpen() || !nearly) return false;
  if (record_) return true;
  return GetRankLeftTime() > LastJoinSeconds && nearly->IsRunning();
}

void WeekendRankActivityManager::OnActivityClose(ActivityData& activity) {
  ARankActivityManager::OnActivityClose(activity);
  SettleRank();
}

void WeekendRankActivityManager::OnActivityNatureClosed(ActivityData& activity, int times) {
  ARankActivityManager::OnActivityNatureClosed(activity, times);
  SettleRank();
}

// Goal type, activity and robots are all checked before record_ is set, so a join that fails
// leaves no half-made race behind. A second call during a race does nothing.
void WeekendRankActivityManager::RequestJoinRank() {
  if (record_) return;
  const std::string goal = QvConfigManager::Instance().GetWeekendRankEnum();
  const auto kind = RankUtil::ParseRankEnum(goal);
  if (!kind) {
    Log(goal + "类型解析失败，无法开启比赛");
    return;
  }
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly) return;
  const int64_t close = nearly->DurCloseTime();
  std::vector<std::unique_ptr<ARankRobot>> robots;
  if (!MakeRobots(*kind, 0, close, QvConfigManager::Instance().GetWeekendRobotTypeCount(RankIndex()), true, robots))
    return;
  auto record = std::make_unique<WeekendRankData>();
  record->Kind = *kind;
  record->RankStartTime = Now();
  record->RankCloseTime = close;
  record->RankRoles.push_back(PersonalInformationManager::Instance().GetUserId());
  record_ = std::move(record);
  AdoptRobots(std::move(robots));
  if (IsShow()) SetNeedClick(ActivityId(), false);
  ToggleRobots(true);
  SaveRank();
  LogRace("race_begin");
}

// Sorts the whole list by falling value, with the player ahead on a tie: a player at 12 against
// robots at 15 and 12 comes second. Robots with equal values may stand in either order, as the
// sort isn't stable.
void WeekendRankActivityManager::RefreshOrder(std::string_view) {
  if (!record_) return;
  auto value = [this](const std::string& id) { return GetRoleRankValue(id); };
  std::ranges::sort(record_->RankRoles, [&](const std::string& a, const std::string& b) {
    const int va = value(a), vb = value(b);
    if (va != vb) return va > vb;
    return RankUtil::IsSelf(a) && !RankUtil::IsSelf(b);
  });
}

void WeekendRankActivityManager::SendSelfValueAdd(int before, int after) {
  EventCenter::Send(WeekendRankEvent::OnSelfRankValueAdd, before, after);
}

// Ids that aren't in this race's list are ignored, so events of other robots don't cause a sort.
void WeekendRankActivityManager::OnRobotEvent(const EventObj& event) {
  const std::string* id = event.Param1.If<std::string>();
  if (!record_ || !id || std::ranges::find(record_->RankRoles, *id) == record_->RankRoles.end()) return;
  RefreshOrder(*id);
}

bool WeekendRankActivityManager::OnWhenNetworkReturns() const { return RankUtil::IsNetworkOk(); }

// The flag is set before SettleRank, which tests it; a race that ran out while the robots were off
// is announced here.
void WeekendRankActivityManager::AfterToggle(bool on) {
  isRobotToggle_ = on;
  if (on) SettleRank();
}

// Changes nothing itself and keeps no note of having sent the event, so listeners may get it more
// than once for the same race.
void WeekendRankActivityManager::SettleRank() {
  if (record_ && GetRankLeftTime() < 1 && isRobotToggle_) EventCenter::Send(RaceEventKeys::EventWeekendRankChange);
}

// Counted from 1, with 0 for no race or an unknown id. It is only as fresh as the last
// RefreshOrder.
int WeekendRankActivityManager::GetRoleRank(std::string_view roleId) const {
  if (!record_) return 0;
  const auto found = std::ranges::find(record_->RankRoles, roleId);
  return found == record_->RankRoles.end() ? 0 : static_cast<int>(found - record_->RankRoles.begin()) + 1;
}

int WeekendRankActivityManager::GetRoleRankValue(std::string_view roleId) const {
  if (!record_) return 0;
  if (RankUtil::IsSelf(roleId)) return record_->RankValue;
  if (const ARankRobot* robot = GetRobot(roleId)) return robot->Cur;
  return 0;
}

std::vector<Hint> WeekendRankActivityManager::GetRankRewards(int place) const {
  std::vector<Hint> rewards;
  for (const RewardItem& item : QvConfigManager::Instance().GetWeekendRankReward(place))
    rewards.push_back({item.Id, item.Num});
  return rewards;
}

int WeekendRankActivityManager::DetailPlace(const ActivityDetail& detail) const {
  const auto* condition = detail.GetCondition<WeekendRankCondition>();
  return condition ? condition->Rank : 0;
}

// Place and adjustment are worked out before ClearRank, and the adjustment uses the index before
// it is raised for the next race.
void WeekendRankActivityManager::FinishRank() {
  if (!record_) return;
  LogRace("race_end");
  AppendHistory();
  const int place = PlayerPlace();
  SaveData(UserLastRankKey, place);
  const float adjust = QvConfigManager::Instance().GetWeekendRobotLevelAdjustScale(RankIndex(), place);
  auto levels = RankRobotLevels();
  // Rounded down but kept at 1 or more: level 3 with -0.5 becomes 2, level 1 with -0.5 stays 1,
  // and level 3 with +0.5 stays 3.
  for (int& level : levels) level = std::max(1, static_cast<int>(std::floor(level + adjust)));
  SetRankRobotLevels(levels);
  SaveData(RankIndexKey, RankIndex() + 1);
  ClearRank();
  if (IsShow()) SetNeedClick(ActivityId(), true);
  EventCenter::Send(WeekendRankEvent::OnFinishRank);
}

bool WeekendRankActivityManager::CanAutoPopStartPanel() const {
  return !GetData<bool>(HasAutoPopStartPanelKey, false) && IsShow() && !HasRunningRank() && RankUtil::IsNetworkOk();
}

// The flag is saved before the panel opens, and CanAutoPopStartPanel refuses while it is set, so
// the panel doesn't pop up by itself again.
void WeekendRankActivityManager::AutoPopStartPanel() {
  SaveData(HasAutoPopStartPanelKey, true);
  UI().ShowPanel<WeekendRankStartPanel>();
}

bool WeekendRankActivityManager::CanAutoPopFinishPanel() const {
  return !GetData<bool>(HasAutoPopFinishPanelKey, false) && RankUtil::IsNetworkOk() && IsRankFinish();
}

void WeekendRankActivityManager::AutoPopFinishPanel() {
  SaveData(HasAutoPopFinishPanelKey, true);
  UI().ShowPanel<WeekendRankPanel>();
}
