/*
 * Feeds game events into the running race and keeps the player's value, the robots and the saved
 * copy in step. Player progress comes in through listeners, is filtered by the race's kind and
 * ends in AddValue, while robot steps come in as events and are saved at the end of the frame. The
 * record behind Current() and the map robots_ are the shared state; subclasses supply the record,
 * the order and the finish through virtual methods. AdoptRobots needs a record to exist already,
 * and claiming or AppendHistory must come before ClearRank, which drops the record, the robots and
 * their saved keys together.
 */
#include "activities/race/ARankActivityManager.h"

#include <fmt/format.h>

#include "activities/butterfly/ButterFlyManager.h"
#include "activities/core/NewActivityManager.h"
#include "activities/golden/GoldenLetterEvent.h"
#include "activities/race/RankRobotFactory.h"
#include "activities/race/RankUtil.h"
#include "core/Logging.h"
#include "core/WebTime.h"
#include "economy/bag/RewardUtil.h"
#include "engine/Timer.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "services/analytics/Logger.h"

using platform::Json;

ARankActivityManager::ARankActivityManager(std::string moduleKey, int activityType, int activityId)
    : AActivityBase(std::move(moduleKey), activityType), activityId_(activityId) {}

void ARankActivityManager::Log(std::string_view text) const {
  Logging::Debug(fmt::format("{0}{1}", LogPrefix(), text));
}

void ARankActivityManager::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  // The robots go offline before the save, so that what is stored is their offline state; OnPause
  // keeps the same order.
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, [this] {
    ToggleRobots(false);
    SaveRank();
  });
  EventCenter::AddListener(ApplicationEvent::OnPause, this, &ARankActivityManager::OnPause);
  // All five kinds of progress are heard whatever race runs. OnProgress drops those that differ
  // from the record's kind, so a word completed during a Score race adds nothing, and the
  // listeners need no change when a race starts or ends.
  EventCenter::AddListener(SpeltComboEvent::OnScoreAdd, this, [this](const EventObj& event) {
    if (const int* points = event.Param1.If<int>()) OnProgress(RankEnum::Score, *points);
  });
  // The event also comes with false or without a bool; only a true one counts, as one butterfly.
  EventCenter::AddListener(ButterFlyEvent::FlyButterfly, this, [this](const EventObj& event) {
    if (const bool* caught = event.Param1.If<bool>(); caught && *caught) OnProgress(RankEnum::Butterfly, 1);
  });
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, [this] { OnProgress(RankEnum::Word, 1); });
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] { OnProgress(RankEnum::Level, 1); });
  EventCenter::AddListener(GoldenLetterEvent::OnSpeltGoldenLetters, this, [this](const EventObj& event) {
    if (const int* letters = event.Param1.If<int>()) OnProgress(RankEnum::GoldenLetter, *letters);
  });
  EventCenter::AddListener(HeardRobotEvent(), this, [this](const EventObj& event) {
    OnRobotEvent(event);
    SaveRankAtFrameEnd();
  });
  // Both events only ask for a state: ToggleRobots still keeps the robots off when the race runs
  // on web time and the network is down.
  EventCenter::AddListener(WebTimeEvent::OnGetWebTimeSuccess, this, [this] { ToggleRobots(OnWhenNetworkReturns()); });
  EventCenter::AddListener(ApplicationEvent::NetworkChange, this, [this] { ToggleRobots(OnWhenNetworkReturns()); });
  // Comes after the listeners are added, because resuming switches the robots on and a step
  // reported from then on must be heard.
  TryResumeRank();
  // The steps were checked at registration, before the saved race was back: a place won before the game was left
  // is claimable again only once they are checked against it.
  for (const auto& activity : ActivityDatas())
    for (const auto& detail : activity->Details)
      NewActivityManager::Instance().OnDetailRewardConditionHasChange(*detail);
  // A race that ended while the game was away, or whose result was left with the game killed, is paid and ended
  // now: left standing, it would keep every later race from starting.
  SettleOverRank();
  RefreshNeedClick();
}

void ARankActivityManager::OnActivityOpen(ActivityData& activity) {
  AActivityBase::OnActivityOpen(activity);
  // A new run does not wait for the last race's result to be looked at.
  SettleOverRank();
  RefreshNeedClick();
}

// Returns None when no race runs or the player can still play, Paid when the place brought
// rewards, and Finished when the race was ended without any. The claim has to precede FinishRank,
// since TryClaimSelfRankRewards refuses without a running race; it can also succeed with an empty
// list, hence the second test.
RankSettle ARankActivityManager::SettleOverRank() {
  if (!HasRunningRank() || !IsOverForPlayer()) return RankSettle::None;
  std::vector<Hint> rewards;
  // The grant, the rewards waiting to be shown and the cleared race land in the same frame's save.
  const bool paid = TryClaimSelfRankRewards(rewards) && !rewards.empty();
  if (paid) AddWaitingAutoRewards(rewards);
  Log(fmt::format("the race over for the player is ended; its place paid {0} rewards", paid ? rewards.size() : 0));
  FinishRank();
  return paid ? RankSettle::Paid : RankSettle::Finished;
}

void ARankActivityManager::OnPause(const EventObj& event) {
  const bool paused = event.Param1.Or(false);
  ToggleRobots(!paused);
  SaveRank();
}

// The activity asks for a click only while no race is running, so this has to be called again
// after a race is resumed or settled.
void ARankActivityManager::RefreshNeedClick() {
  if (IsShow()) SetNeedClick(activityId_, !HasRunningRank());
}

// The robot stays owned by robots_; the pointer must not be kept past ClearRank or a replacement
// under the same id. Null for the player and for unknown ids.
ARankRobot* ARankActivityManager::GetRobot(std::string_view roleId) const {
  const auto found = robots_.find(roleId);
  return found == robots_.end() ? nullptr : found->second.get();
}

// 0 stands for no known time: the player without a race, or an id that no robot has.
int64_t ARankActivityManager::GetRoleLastAddValueTime(std::string_view roleId) const {
  if (RankUtil::IsSelf(roleId)) return Current() ? Current()->LastAddValueTime : 0;
  if (const ARankRobot* robot = GetRobot(roleId)) return robot->LastExecuteTime;
  return 0;
}

// With a value of 40 and an amount of 5, the record goes to 45 and SendSelfValueAdd gets 40 and
// 45. The time and the value are both set before RefreshOrder, so the order is worked out from the
// new state. A time equal to RankStartTime is still accepted.
void ARankActivityManager::AddValue(int amount) {
  RankRecordBase* record = Current();
  if (!record || IsOverForPlayer()) return;
  const int64_t now = Now();
  // The activities' clock never goes back within a launch. A last progress later than now was made on a clock set
  // wrong ahead, since lowered to the truth: what the player does now counts all the same.
  if (now < record->RankStartTime || IsAfterClose(now)) {
    Log(fmt::format("{0} 非法时间，添加比赛值失败", now));
    return;
  }
  record->LastAddValueTime = now;
  const int before = record->RankValue;
  record->RankValue += amount;
  OnPlayerValueAdded(amount);
  RefreshOrder(PersonalInformationManager::Instance().GetUserId());
  // Stored at once, so that a place reached just before the game is killed is still there to pay.
  SaveRank();
  SendSelfValueAdd(before, record->RankValue);
}

void ARankActivityManager::ToggleRobots(bool on) {
  // Overrides the caller, and AfterToggle is told the resulting state rather than the one asked
  // for.
  if (UseWebTime() && !RankUtil::IsNetworkOk()) on = false;
  for (auto& [id, robot] : robots_) {
    if (on)
      robot->OnLine();
    else
      robot->OffLine();
  }
  AfterToggle(on);
}

// Each robot is stored under its own id, which is how TryResumeRank finds it again. Without a race
// a null record is written, which resuming reads as nothing to restore.
void ARankActivityManager::SaveRank() {
  std::vector<std::string> ids;
  for (const auto& [id, robot] : robots_) {
    ids.push_back(id);
    SaveData(id, robot->ToJson());
  }
  SaveData(RankRobotsKey, ids);
  SaveData(RankDataKey, Current() ? CurrentJson() : Json());
}

void ARankActivityManager::SaveRankAtFrameEnd() {
  // Robots catching up report many steps in one frame; the race is stored once, with that frame's other saves.
  if (std::exchange(saveQueued_, true)) return;
  Timer::EndOfFrame(this, [this] {
    // Lowered before saving, so that a robot event raised from here on can queue another save.
    saveQueued_ = false;
    SaveRank();
  });
}

void ARankActivityManager::TryResumeRank() {
  const auto saved = GetData<Json>(RankDataKey, Json());
  if (saved.is_null()) return;
  // Reading the record may throw on a damaged save; the race is then dropped and the start of the
  // game goes on.
  try {
    SetCurrent(&saved);
  } catch (const std::exception& failure) {
    Logging::Error(failure, "{0}the saved race is unreadable", LogPrefix());
    SetCurrent(nullptr);
    return;
  }
  RankRecordBase* record = Current();
  if (!record) return;
  // A saved race that no play can make, as a damaged file holds it, is left out rather than run for ever.
  const auto sound = [&](std::string_view field, int64_t value, int64_t high) {
    // The range includes both ends, so 0 passes for a race without progress yet, while -1 drops
    // the whole race.
    return CheckedNumber::InRange(value, ConvertKey(RankDataKey) + "." + std::string(field), 0, high).has_value();
  };
  if (!sound("RankStartTime", record->RankStartTime, CheckedNumber::kLatestTime) ||
      !sound("LastAddValueTime", record->LastAddValueTime, CheckedNumber::kLatestTime) ||
      !sound("RankValue", record->RankValue, CheckedNumber::kMostCount)) {
    SetCurrent(nullptr);
    return;
  }
  // The record's own RobotIds decide which robots come back. One that is missing, unparsable or of
  // unknown type is skipped and logged, and the others still load.
  for (const std::string& id : record->RobotIds) {
    const std::string text = GetData<std::string>(id, "");
    const auto document = text.empty() ? std::nullopt : platform::ParseJson(text);
    if (!document) {
      Log(fmt::format("robot id={0} 没找到数据", id));
      continue;
    }
    if (auto robot = LoadRankRobot(*document))
      robots_.insert_or_assign(robot->Id(), std::move(robot));
    else
      Log(fmt::format("robot id={0} is of no known type", id));
  }
  ToggleRobots(true);
}

// Only fills `made`; neither the record nor robots_ is touched, so a caller that gets false has
// nothing to undo.
bool ARankActivityManager::MakeRobots(RankEnum kind, int goal, int64_t destroyTime,
                                      const std::optional<std::vector<int>>& counts, bool useTotalDay,
                                      std::vector<std::unique_ptr<ARankRobot>>& made) {
  if (!counts) {
    Log("no robot counts for this stage: no race");
    return false;
  }
  try {
    made = RankRobotFactory::CreateRobots(kind, RankHardScale(), goal, destroyTime, *counts, RankRobotLevels(),
                                          useTotalDay, UseWebTime());
  } catch (const std::exception& failure) {
    Logging::Error(failure, "{0}no race", LogPrefix());
    return false;
  }
  return true;
}

// Needs a current record. Each id goes both to RobotIds, from which the robots are reloaded, and
// to RankRoles, the list of racers that may also hold the player.
void ARankActivityManager::AdoptRobots(std::vector<std::unique_ptr<ARankRobot>> made) {
  RankRecordBase* record = Current();
  for (auto& robot : made) {
    // Copied before the robot is moved into the map.
    const std::string id = robot->Id();
    record->RobotIds.push_back(id);
    record->RankRoles.push_back(id);
    robots_.insert_or_assign(id, std::move(robot));
  }
}

// The robots' ids double as their save keys, so they are gathered before the map is emptied;
// otherwise their data would stay in the save.
void ARankActivityManager::ClearRank() {
  std::vector<std::string> keys;
  for (auto& [id, robot] : robots_) {
    robot->Destroy();
    keys.push_back(id);
  }
  for (std::string_view key : {RankDataKey, RankRobotsKey, HasAutoPopFinishPanelKey}) keys.emplace_back(key);
  for (std::string& key : ExtraClearKeys()) keys.push_back(std::move(key));
  ClearData(keys);
  robots_.clear();
  SetCurrent(nullptr);
  // The steps' reward states are reset last, when the record is already gone.
  if (ActivityData* nearly = GetNearlyActivity())
    for (const auto& detail : nearly->Details) ResetActivityDetailRewardStatus(detail.get());
}

int ARankActivityManager::PlayerPlace() const {
  return GetRoleRank(PersonalInformationManager::Instance().GetUserId());
}

// Both lists grow by one entry per call, so the same index in each means the same race. Called
// after the record is cleared, it would store a value of 0.
void ARankActivityManager::AppendHistory() {
  auto places = GetData<std::vector<int>>(RankHistoryKey, {});
  places.push_back(PlayerPlace());
  SaveData(RankHistoryKey, places);
  auto values = GetData<std::vector<int>>(RankValueHistoryKey, {});
  values.push_back(Current() ? Current()->RankValue : 0);
  SaveData(RankValueHistoryKey, values);
}

void ARankActivityManager::LogRace(std::string_view name) {
  const RankRecordBase* record = Current();
  if (!record) return;
  const auto levels = RankRobotLevels();
  Analysis::Params params{
      {"v1", AnalyticsRound()}, {"v2", levels.empty() ? 0 : levels.front()}, {"v3", RankIndex() + 1}};
  // The final value and place are sent only with the end of a race.
  if (name == "race_end") {
    params.insert_or_assign("v4", record->RankValue);
    params.insert_or_assign("v5", PlayerPlace());
  }
  params.insert_or_assign("s1", std::string(RankUtil::GetRankEnumStr(record->Kind)));
  params.insert_or_assign("s2", std::string(RaceName()));
  Analysis::Logger::Log(name, params, false, false, true);
}

bool ARankActivityManager::HasRankRewardsWaitClaim() const {
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly) return false;
  for (const auto& detail : nearly->Details)
    if (detail->Status == RewardStatus::Claim) return true;
  return false;
}

bool ARankActivityManager::TryClaimSelfRankRewards(std::vector<Hint>& rewards) {
  rewards.clear();
  if (!HasRunningRank() || !IsOverForPlayer()) return false;
  ActivityData* nearly = GetNearlyActivity();
  if (!nearly) return false;
  for (const auto& detail : nearly->Details) {
    std::vector<Hint> granted;
    // GetReward serves as the gate: its own list is discarded, and what reaches the bag is the
    // reward of the step's place from GetRankRewards. The first step that grants ends the search,
    // so one call pays one place at most.
    if (!detail->GetReward(granted, true)) continue;
    rewards.clear();
    for (const auto& item : GetRankRewards(DetailPlace(*detail))) rewards.push_back(item);
    RewardUtil::AddRewardsToBag(rewards, false, 0, detail->GetRewardSource());
    return true;
  }
  return false;
}

// For example, "0|25" sets the first entry of RankRoles to 25. The value replaces the old one
// instead of adding to it, and the checks of AddValue for time and a finished race do not apply.
// Text without exactly two parts, or an index out of range, changes nothing; a robot that has
// finished keeps its progress.
void ARankActivityManager::GmSetProgress(std::string_view text) {
  RankRecordBase* record = Current();
  const auto parts = Text::Split(text, '|');
  if (!record || parts.size() != 2) return;
  const int index = std::atoi(parts[0].c_str());
  const int progress = std::atoi(parts[1].c_str());
  if (index < 0 || index >= static_cast<int>(record->RankRoles.size())) return;
  const std::string id = record->RankRoles[index];
  if (RankUtil::IsSelf(id)) {
    const int before = record->RankValue;
    record->RankValue = progress;
    record->LastAddValueTime = Now();
    SendSelfValueAdd(before, progress);
  } else if (ARankRobot* robot = GetRobot(id); robot && !robot->IsFinish()) {
    robot->GmProgress(progress);
  }
  RefreshOrder(id);
  SaveRank();
}
