/*
 * Runs one daily race at a time in record_ and keeps the day's stage, race count and robot levels
 * as saved values. RequestJoinRank builds a race from the rule for the weekday and stage,
 * RefreshOrder puts finishers into RankList, and FinishRank carries the player's place into the
 * day's values before the record is cleared. Those values are read through DayValue, which starts
 * them again once the day of the last created race is over, so LastCreateRankTimeKey governs them
 * all. Questions about a racer answer zero or false while no race is on.
 */
#include "activities/race/DailyRankActivityManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/RaceIds.h"
#include "activities/race/RankConditions.h"
#include "activities/race/RankUtil.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/Tools.h"
#include "platform/Json.h"
#include "profile/profile/PersonalInformationManager.h"
#include "ui/panel/UIManager.h"

using platform::Json;

namespace {

// The levels a day starts from. They match the floor of 1 that FinishRank keeps when it lowers a
// level.
const std::vector<int> kFreshLevels = {1, 1, 1};

// Must name the same fields as from_json, which requires each of them. The kind is stored as its
// number, so renumbering RankEnum would change the meaning of races already saved.
void to_json(Json& json, const DailyRankActivityManager::DailyRankData& data) {
  json = Json{{"Shown", data.Shown},
              {"RankValue", data.RankValue},
              {"LastRankValue", data.LastRankValue},
              {"RankGoals", data.RankGoals},
              {"RankEnum", static_cast<int>(data.Kind)},
              {"RobotIds", data.RobotIds},
              {"RankList", data.RankList},
              {"RankRoles", data.RankRoles},
              {"RankLimitTime", data.RankLimitTime},
              {"RankStartTime", data.RankStartTime},
              {"LastAddValueTime", data.LastAddValueTime},
              {"WaitShowValue", data.WaitShowValue}};
}

void from_json(const Json& json, DailyRankActivityManager::DailyRankData& data) {
  json.at("Shown").get_to(data.Shown);
  json.at("RankValue").get_to(data.RankValue);
  json.at("LastRankValue").get_to(data.LastRankValue);
  json.at("RankGoals").get_to(data.RankGoals);
  data.Kind = static_cast<RankEnum>(json.at("RankEnum").get<int>());
  json.at("RobotIds").get_to(data.RobotIds);
  json.at("RankList").get_to(data.RankList);
  json.at("RankRoles").get_to(data.RankRoles);
  json.at("RankLimitTime").get_to(data.RankLimitTime);
  json.at("RankStartTime").get_to(data.RankStartTime);
  json.at("LastAddValueTime").get_to(data.LastAddValueTime);
  json.at("WaitShowValue").get_to(data.WaitShowValue);
}

std::string SelfId() { return PersonalInformationManager::Instance().GetUserId(); }

}  // namespace

// Falls below zero once the time is up: with a start of 1000 and a limit of 300 it gives 50 at
// 1250 and -100 at 1400. A clock set back before the start gives 0 rather than extra time, and
// IsOverForPlayer counts that as over.
int64_t DailyRankActivityManager::DailyRankData::GetRankLeftTime(int64_t now) const {
  if (now < RankStartTime) return 0;
  return RankStartTime + RankLimitTime - now;
}

DailyRankActivityManager::DailyRankActivityManager()
    : ARankActivityManager(std::string(ModuleKey), NewActivityType::TYPE_DAILY_RANK, NewActivityId::ID_DAILY_RANK) {}

void DailyRankActivityManager::SetCurrent(const Json* saved) {
  if (!saved) {
    record_.reset();
    return;
  }
  // Filled apart from record_, so that a save with a field missing throws before the current race
  // is replaced.
  auto record = std::make_unique<DailyRankData>();
  from_json(*saved, *record);
  record_ = std::move(record);
}

Json DailyRankActivityManager::CurrentJson() const {
  Json json;
  if (record_) to_json(json, *record_);
  return json;
}

// ---- The day's values

bool DailyRankActivityManager::IsNewDay() const {
  const int64_t now = Now();
  // With no saved time the fallback is now, so a player who has never raced is not on a new day
  // and DayValue falls back to its fresh value. Calendar days are compared, not 24 hours: a race
  // created at 23:50 is already yesterday's at 00:10.
  const int64_t last = GetNumber<int64_t>(LastCreateRankTimeKey, 0, CheckedNumber::kLatestTime).value_or(now);
  return Dates::DaysBetween(Tools::CutTimeStampToDayStart(last), Tools::CutTimeStampToDayStart(now)) != 0;
}

// Reads one of the day's values, resetting it lazily. On a new day the getter itself writes the
// fresh value, hence the const_cast. The day stays new until RequestJoinRank saves a creation
// time, and until then each read resets its key again, so a value stored in between would be lost.
template <class T>
T DailyRankActivityManager::DayValue(std::string_view key, T fresh) const {
  if (IsNewDay()) {
    const_cast<DailyRankActivityManager*>(this)->SaveData(key, fresh);
    return fresh;
  }
  if constexpr (std::is_same_v<T, int>) {
    return GetNumber(key, 0, CheckedNumber::kMostCount).value_or(fresh);
  } else {
    return GetNumbers(key, 1, CheckedNumber::kMostLevel).value_or(fresh);
  }
}

int DailyRankActivityManager::RankIndex() const { return DayValue<int>(RankIndexKey, 0); }
int DailyRankActivityManager::RankCount() const { return DayValue<int>(RankCountKey, 0); }
std::vector<int> DailyRankActivityManager::RankRobotLevels() const {
  return DayValue<std::vector<int>>(RankRobotsLevelKey, kFreshLevels);
}
void DailyRankActivityManager::SetRankRobotLevels(const std::vector<int>& levels) {
  SaveData(RankRobotsLevelKey, levels);
}

int DailyRankActivityManager::MaxRankCount() const { return QvConfigManager::Instance().GetDailyRankLoopTimes(); }
float DailyRankActivityManager::RankHardScale() const { return QvConfigManager::Instance().GetDailyRankHardScale(); }

bool DailyRankActivityManager::IsShow() const {
  const ActivityData* nearly = GetNearlyActivity();
  if (!IsOpen() || !nearly) return false;
  // A limit below 1 means no limit. With a limit of 3, a count of 2 still shows the race and a
  // count of 3 hides it; the count rises when a race finishes, not when it starts.
  if (MaxRankCount() >= 1 && RankCount() >= MaxRankCount()) return false;
  return HasRunningRank() || nearly->IsRunning();
}

// ---- A race

void DailyRankActivityManager::RequestJoinRank() {
  if (record_) return;
  const int weekday = ActivityClock::WeekDay(UseWebTime());
  // Read before the creation time is saved below: on a new day this read is what sets the saved
  // stage back to 0.
  const int stage = RankIndex();
  const auto rule = QvConfigManager::Instance().GetDailyRankMatchRule(weekday, stage);
  if (!rule) {
    Log(fmt::format("未获取到第{0}天的配置，无法开启比赛", weekday));
    return;
  }
  const auto kind = RankUtil::ParseRankEnum(rule->goalType);
  if (!kind) {
    Log(rule->goalType + "类型解析失败，无法开启比赛");
    return;
  }
  // One clock reading serves the robots' end time, the race's start and the saved creation time,
  // so that they agree exactly.
  const int64_t now = Now();
  // The robots come first: a race that the factory refuses is not started at all.
  std::vector<std::unique_ptr<ARankRobot>> robots;
  if (!MakeRobots(*kind, rule->goalCount, now + rule->timeLimit,
                  QvConfigManager::Instance().GetDailyRobotTypeCount(stage), false, robots))
    return;
  auto record = std::make_unique<DailyRankData>();
  record->RankGoals = rule->goalCount;
  record->Kind = *kind;
  record->RankLimitTime = rule->timeLimit;
  record->RankStartTime = now;
  record->RankRoles.push_back(SelfId());
  record_ = std::move(record);
  AdoptRobots(std::move(robots));
  // FinishRank compares this value with RankStartTime for equality to tell whether the race
  // belongs to the day's values.
  SaveData(LastCreateRankTimeKey, record_->RankStartTime);
  if (IsShow()) SetNeedClick(ActivityId(), false);
  ToggleRobots(true);
  SaveRank();
  auto joins = GetData<std::map<std::string, int>>(RankIndexJoinHistoryKey, {});
  ++joins[std::to_string(stage)];
  SaveData(RankIndexJoinHistoryKey, joins);
  LogRace("race_begin");
}

// A race ends for the player in three ways: the time runs out, the player takes a place, or three
// racers are placed, even if the player is not among them.
bool DailyRankActivityManager::IsOverForPlayer() const {
  if (!record_) return false;
  return record_->GetRankLeftTime(Now()) <= 0 ||
         std::ranges::find(record_->RankList, SelfId()) != record_->RankList.end() || record_->RankList.size() > 2;
}

void DailyRankActivityManager::RefreshOrder(std::string_view roleId) {
  if (!record_) return;
  const int before = GetRoleRank(roleId);
  auto& list = record_->RankList;
  if (std::ranges::find(list, roleId) == list.end()) {
    if (RankUtil::IsSelf(roleId)) {
      if (record_->RankValue >= record_->RankGoals) list.emplace_back(roleId);
    } else if (const ARankRobot* robot = GetRobot(roleId); robot && robot->IsGoalFinish()) {
      // Only a robot that reached the goal takes a place; one whose time ran out has none.
      list.emplace_back(roleId);
    }
  }
  // Places follow the time of the last gain, not the order of insertion: a robot added to the list
  // late, but whose last gain was at 500, goes ahead of a racer whose last gain was at 520.
  std::ranges::sort(list, [this](const std::string& a, const std::string& b) {
    return GetRoleLastAddValueTime(a) < GetRoleLastAddValueTime(b);
  });
  if (RankUtil::IsSelf(roleId) && GetRoleRank(roleId) != before) EventCenter::Send(RaceEventKeys::EventDailyRankChange);
}

void DailyRankActivityManager::SendSelfValueAdd(int before, int after) {
  EventCenter::Send(DailyRankEvent::OnSelfRankValueAdd, before, after);
}

// Events may concern robots outside this race, so an id that is not in RankRoles is ignored.
void DailyRankActivityManager::OnRobotEvent(const EventObj& event) {
  const std::string* id = event.Param1.If<std::string>();
  if (!record_ || !id || std::ranges::find(record_->RankRoles, *id) == record_->RankRoles.end()) return;
  RefreshOrder(*id);
}

// Places count from 1; 0 means not placed, or no race.
int DailyRankActivityManager::GetRoleRank(std::string_view roleId) const {
  if (!record_) return 0;
  const auto found = std::ranges::find(record_->RankList, roleId);
  return found == record_->RankList.end() ? 0 : static_cast<int>(found - record_->RankList.begin()) + 1;
}

std::vector<std::string> DailyRankActivityManager::RolesInOrder() const {
  if (!record_) return {};
  std::vector<std::string> roles = record_->RankRoles;
  // The sort has to be stable: RequestJoinRank enters the player first in RankRoles, and that
  // order decides between equal values. With A placed first, the player and B at 4 and C at 6, the
  // result is A, C, player, B.
  std::ranges::stable_sort(roles, [this](const std::string& a, const std::string& b) {
    const int placeA = GetRoleRank(a), placeB = GetRoleRank(b);
    if ((placeA > 0) != (placeB > 0)) return placeA > 0;
    if (placeA > 0) return placeA < placeB;
    return GetRoleRankValue(a) > GetRoleRankValue(b);
  });
  return roles;
}

int DailyRankActivityManager::GetRoleRankValue(std::string_view roleId, bool shown) const {
  if (!record_ || record_->RankGoals == 0) return 0;
  if (RankUtil::IsSelf(roleId)) return shown ? record_->LastRankValue : record_->RankValue;
  if (const ARankRobot* robot = GetRobot(roleId)) return shown ? robot->Show : robot->Cur;
  return 0;
}

// Not clamped: 3 of 5 gives 0.6, while 6 of 5 would give 1.2. The check for a goal of 0 also
// guards the division.
float DailyRankActivityManager::GetRoleProgress(std::string_view roleId, bool shown) const {
  if (!record_ || record_->RankGoals == 0) return 0;
  return static_cast<float>(GetRoleRankValue(roleId, shown)) / static_cast<float>(record_->RankGoals);
}

bool DailyRankActivityManager::NeedShowProgress(std::string_view roleId) const {
  if (!record_ || record_->RankGoals == 0) return false;
  if (RankUtil::IsSelf(roleId)) return record_->LastRankValue < record_->RankValue;
  if (const ARankRobot* robot = GetRobot(roleId)) return robot->NeedShowProgress();
  return false;
}

void DailyRankActivityManager::MarkShowProgress(std::string_view roleId) {
  if (!record_ || record_->RankGoals == 0) return;
  if (RankUtil::IsSelf(roleId))
    record_->LastRankValue = record_->RankValue;
  else if (ARankRobot* robot = GetRobot(roleId))
    robot->MarkShowProgress();
}

bool DailyRankActivityManager::IsRoleFinish(std::string_view roleId) const {
  if (!record_) return false;
  if (RankUtil::IsSelf(roleId)) return record_->RankValue >= record_->RankGoals;
  if (const ARankRobot* robot = GetRobot(roleId)) return robot->IsGoalFinish();
  return false;
}

// Uses the stage at the moment of the call. FinishRank raises the stage after a win, so this
// race's rewards must be asked for before that.
std::vector<Hint> DailyRankActivityManager::GetRankRewards(int place) const {
  std::vector<Hint> rewards;
  for (const RewardItem& item : QvConfigManager::Instance().GetDailyRankReward(RankIndex(), place))
    rewards.push_back({item.Id, item.Num});
  return rewards;
}

int DailyRankActivityManager::DetailPlace(const ActivityDetail& detail) const {
  const auto* condition = detail.GetCondition<DailyRankCondition>();
  return condition ? condition->Rank : 0;
}

void DailyRankActivityManager::FinishRank() {
  if (!record_) return;
  LogRace("race_end");
  AppendHistory();
  const int64_t created = GetNumber<int64_t>(LastCreateRankTimeKey, 0, CheckedNumber::kLatestTime).value_or(Now());
  // A race that ran past its day leaves the new day's values alone: it neither counts towards the
  // limit nor moves the stage or the robots' levels.
  if (!IsNewDay() && created == record_->RankStartTime) {
    const int place = PlayerPlace();
    SaveData(UserLastRankKey, place);
    // The stage must still be the finished race's here, which is why it is raised last.
    const float adjust = QvConfigManager::Instance().GetDailyRobotLevelAdjustScale(RankIndex(), place);
    auto levels = RankRobotLevels();
    // Rounds down and stops at 1: level 2 with an adjustment of -0.5 becomes 1, level 1 with 0.5
    // stays 1, and level 1 with -1 is held at 1.
    for (int& level : levels) level = std::max(1, static_cast<int>(std::floor(level + adjust)));
    SetRankRobotLevels(levels);
    SaveData(RankCountKey, RankCount() + 1);
    if (place == 1) SaveData(RankIndexKey, RankIndex() + 1);
  }
  ClearRank();
  if (IsShow()) SetNeedClick(ActivityId(), true);
  EventCenter::Send(DailyRankEvent::OnFinishRank);
}

// ---- Screens that open by themselves

bool DailyRankActivityManager::CanAutoPopStartPanel() const {
  if (!IsShow() || HasRunningRank() || !RankUtil::IsNetworkOk()) return false;
  // Without a saved time this is 0, whose day differs from today, so the first pop-up is allowed.
  // After that it is allowed once per calendar day.
  const int64_t last = GetNumber<int64_t>(LastAutoPopStartPanelTimeKey, 0, CheckedNumber::kLatestTime).value_or(0);
  return Dates::DaysBetween(Tools::CutTimeStampToDayStart(last), Tools::CutTimeStampToDayStart(Now())) != 0;
}

void DailyRankActivityManager::AutoPopStartPanel() {
  // Saved before the panel is shown, so that CanAutoPopStartPanel already answers no for the rest
  // of the day.
  SaveData(LastAutoPopStartPanelTimeKey, Now());
  UI().ShowPanel<DailyRankStartPanel>();
}

bool DailyRankActivityManager::CanAutoPopFinishPanel() const {
  return !GetData<bool>(HasAutoPopFinishPanelKey, false) && RankUtil::IsNetworkOk() && HasRunningRank() &&
         IsOverForPlayer();
}

void DailyRankActivityManager::AutoPopFinishPanel() {
  SaveData(HasAutoPopFinishPanelKey, true);
  UI().ShowPanel<DailyRankPanel>();
}

void DailyRankActivityManager::TryAutoPopNextRankStartPanel() {
  if (IsShow() && RankUtil::IsNetworkOk()) UI().ShowPanel<DailyRankStartPanel>();
}

std::optional<int64_t> DailyRankActivityManager::RaceClock() const {
  if (record_) return record_->GetRankLeftTime(Now());
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly || !nearly->IsRunning()) return std::nullopt;
  const auto rule =
      QvConfigManager::Instance().GetDailyRankMatchRule(ActivityClock::WeekDay(UseWebTime()), RankIndex());
  if (!rule) return std::nullopt;
  return rule->timeLimit;
}

// Without a rule the answer is Level with a goal of 0. When the rule's type cannot be parsed, the
// goal is the rule's but the kind stays Level.
void DailyRankActivityManager::GetNearlyRankInfo(RankEnum& kind, int& goal) const {
  kind = RankEnum::Level;
  goal = 0;
  if (record_) {
    kind = record_->Kind;
    goal = record_->RankGoals;
    return;
  }
  const auto rule =
      QvConfigManager::Instance().GetDailyRankMatchRule(ActivityClock::WeekDay(UseWebTime()), RankIndex());
  if (!rule) return;
  goal = rule->goalCount;
  if (auto parsed = RankUtil::ParseRankEnum(rule->goalType)) kind = *parsed;
}
