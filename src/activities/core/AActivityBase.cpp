#include "activities/core/AActivityBase.h"

#include <algorithm>
#include <utility>

#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "core/WebTime.h"
#include "economy/counters/ShopBtnBase.h"
#include "save/CheckedNumber.h"
#include "services/analytics/Logger.h"
#include "ui/notice/NoticeManager.h"

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
void Remove(std::vector<int>& list, int id) { std::erase(list, id); }

Json HintsJson(const std::vector<Hint>& hints) {
  Json list = Json::array();
  for (const Hint& hint : hints) list.push_back({{"Id", hint.Id}, {"Num", hint.Num}});
  return list;
}

/// The grants that wait to be shown; an entry with a count that no grant gives is left out.
std::vector<Hint> HintsOf(const Json& json, std::string_view key) {
  constexpr int kMostGranted = 100'000'000;
  std::vector<Hint> hints;
  if (!json.is_array()) return hints;
  for (const Json& entry : json) {
    if (!entry.is_object() || !entry.contains("Id") || !entry.contains("Num")) continue;
    const auto id = CheckedNumber::FromJson(entry["Id"], key, 1, std::numeric_limits<int>::max());
    const auto num = CheckedNumber::FromJson(entry["Num"], key, 1, kMostGranted);
    if (id && num) hints.push_back({static_cast<int>(*id), static_cast<int>(*num)});
  }
  return hints;
}

}  // namespace

AActivityBase::AActivityBase(std::string moduleKey, int activityType)
    : AFeatureBase(std::move(moduleKey)), activityType_(activityType) {
  openedList_ = GetNumbers(activityOpenedKey, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
  clickedList_ = GetNumbers(activityClickedKey, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
  needClickList_ = GetNumbers(activityNeedClickKey, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
  LoadConfig();
}

int64_t AActivityBase::Now() const { return ActivityClock::Now(UseWebTime_); }

void AActivityBase::LoadConfig() {
  const auto* row = DataActivity_Type_List::Get(activityType_);
  hasTypeRow_ = row != nullptr;
  if (!row) return;
  AutoRewardHandle_ = static_cast<AutoRewardHandle>(row->close_auto_reward);
  AutoRewardUiHandle_ = static_cast<AutoRewardUiHandle>(row->close_auto_reward_ui);
  ActivityTimeMode_ = static_cast<ActivityTimeMode>(row->use_web_time);
  UseWebTime_ = row->use_web_time == 1 || row->use_web_time == 2;
  openConditions_ = {std::make_shared<TopLevelCondition>(row->top_level),
                     std::make_shared<AfterLoginDayCondition>(row->after_login_day)};
  if (ActivityTimeMode_ == ActivityTimeMode::WebTimeAndControl)
    openConditions_.push_back(std::make_shared<WebTimeCondition>());
  if (!activityDatas_.empty()) retired_.push_back(std::exchange(activityDatas_, {}));
  for (const DataActivity_List* activity : DataActivity_List::GetList()) {
    if (activity->activity_type != activityType_) continue;
    const int id = activity->id;
    const auto notice = static_cast<EnumActivityOpenNotice>(row->is_notice);
    if (notice == EnumActivityOpenNotice::EachTime) {
      Remove(clickedList_, id);
      if (!Contains(needClickList_, id)) needClickList_.push_back(id);
    } else if (notice == EnumActivityOpenNotice::FirstTime && !Contains(clickedList_, id) &&
               !Contains(needClickList_, id)) {
      needClickList_.push_back(id);
    }
    activityDatas_.push_back(std::make_shared<ActivityData>(*activity, *this));
  }
}

void AActivityBase::Init(IActivityViewManager& viewManager) {
  viewManager_ = &viewManager;
  for (const auto& activity : activityDatas_) activity->InitTimeInfo();
  inited_ = true;
  NewActivityManager::Log(fmt::format("type {0} inited", activityType_));
}

void AActivityBase::RebaseDamagedStarts() {
  if (!IsDynamicDurTimeActivity()) return;
  for (const auto& activity : activityDatas_) {
    const std::string key = fmt::format("{0}_{1}_{2}", activityType_, activity->ActivityId, realOpenTimeKey);
    if (GetActivityRealStartTime(activity->ActivityId) != 0 || GetData<Json>(key, Json()).is_null()) continue;
    // Read as absent, the start would be the table's, long over, and the run would start anew with its steps unpaid.
    SaveData(key, Now());
    activity->InitTimeInfo();
    for (const auto& detail : activity->Details) detail->CheckRewardStatus();
  }
}

void AActivityBase::OnRegistSuccess() {
  NewActivityManager::Log(fmt::format("type {0} registered", activityType_));
  RebaseDamagedStarts();
  constexpr int kNoId = 0;
  const int lastId =
      GetNumber(lastActiveActivityId, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(kNoId);
  ActivityData* last = GetActivityData(lastId);
  // A run number that is absent or damaged names no run that ended: read as the first, it would close the running
  // one and hand its claimed steps out again.
  const auto stored = last ? GetNumber(lastActiveActivityTimes, 0, last->ActivityTotalTimes) : std::nullopt;
  if (last && stored) {
    const int times = *stored;
    const auto [start, close, coolingEnd] = last->GetActivityDurTimeByTimes(times);
    // Only once its end has passed: a clock put back makes the run seem not yet begun, which ends nothing. A run that
    // began on a clock set ahead, which has since been found wrong, has ended too.
    const bool ranAhead = start > Now() && start <= ActivityClock::HighestSeen();
    if (Now() >= close || ranAhead) {
      SaveData(lastActiveActivityId, 0);
      SaveData(lastActiveActivityTimes, 0);
      OnActivityNatureClosed(*last, times);
      // As after a close while the game runs: every step looks at its rule again.
      NewActivityManager::Instance().RefreshSteps(*last);
      // As when it ends while the game runs, so that a schedule that starts anew can do so now.
      if ((last->IsOver() || last->StartTime() > Now()) && IsActivityOverClearData()) ClearOverActivity(*last);
    }
  }
  // A lone activity that starts anew when its type opens, found over with its first run seen, starts anew as when it
  // ends while the game runs; else a damaged or lost start would leave it over for good.
  if (activityDatas_.size() == 1 && IsDynamicDurTimeActivity() && IsActivityOverClearData()) {
    ActivityData& only = *activityDatas_.front();
    // Also one that started on a clock set ahead, since found wrong.
    if ((only.IsOver() || only.StartTime() > Now()) && !IsFirstAdd(only.ActivityId)) ClearOverActivity(only);
  }
  CheckActivityIsOpen();
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, [this] { SaveLastActivityInfo(); });
  EventCenter::AddListener(ApplicationEvent::OnPause, this, [this](const EventObj& event) {
    if (event.Param1.Or(false)) SaveLastActivityInfo();
  });
}

void AActivityBase::ClearOverData() {
  std::vector<std::pair<std::string, Json>> kept{{std::string(waitPopAutoRewards), Json()},
                                                 {std::string(waitOwnScreenRewards), Json()}};
  for (const auto& activity : activityDatas_)
    for (const auto& detail : activity->Details) kept.emplace_back(detail->PaidRunsKey, Json());
  for (std::string& key : KeptOverClear()) kept.emplace_back(std::move(key), Json());
  for (auto& [key, value] : kept) value = GetData<Json>(key, Json());
  ClearData();
  for (const auto& [key, value] : kept)
    if (!value.is_null()) SaveData(key, value);
}

void AActivityBase::ClearOverActivity(ActivityData& activity) {
  ClearOverData();
  openedList_.clear();
  clickedList_.clear();
  std::erase(needClickList_, activity.ActivityId);
  activity.InitTimeInfo();
  for (const auto& detail : activity.Details) {
    detail->CheckRewardStatus();
    NewActivityManager::SetDetailRewardNotice(*detail);
  }
}

void AActivityBase::CheckActivityIsOpen() {
  const bool open = ConditionUtil::AllReached(openConditions_);
  if (open == isTypeOpen_) return;
  isTypeOpen_ = open;
  if (inited_) NotifyActivitiesOpenChange();
}

void AActivityBase::NotifyActivitiesOpenChange() {
  for (const auto& activity : ActivityList(activityDatas_)) {
    if (CanRecordStartTimeWithCurrentTime(*activity)) {
      SaveData(fmt::format("{0}_{1}_{2}", activityType_, activity->ActivityId, realOpenTimeKey), Now());
      activity->ForceCalculateActivityDurTime(/*rebased=*/true);
    }
    // A type that closes again (its level raised by an override) hides its runs but ends none: a run closes only
    // once its end has passed, else reopening it would offer its claimed steps again.
    if (activity->IsRunning() && IsOpen()) activity->TryInvokeActivityOpen();
  }
}

bool AActivityBase::CanRecordStartTimeWithCurrentTime(const ActivityData& activity) const {
  return IsDynamicDurTimeActivity() && inited_ && IsOpen() && IsFirstAdd(activity.ActivityId) &&
         activity.StartTime() < Now() && !activity.IsRunning() && (!activity.IsOver() || activityDatas_.size() <= 1) &&
         (!UseWebTime_ || WebTime::Now().has_value());
}

int64_t AActivityBase::GetActivityRealStartTime(int activityId) const {
  // Never later than the latest time the activities have used: a later start is damage. One between now and that time
  // began on a clock set ahead, which has since been found wrong.
  return GetNumber<int64_t>(fmt::format("{0}_{1}_{2}", activityType_, activityId, realOpenTimeKey), 1,
                            std::max(Now(), ActivityClock::HighestSeen()))
      .value_or(0);
}

// Runs that end

void AActivityBase::OnActivityOpen(ActivityData& activity) {
  NewActivityManager::Log(fmt::format("type {0} opens activity {1}", activityType_, activity.ActivityId));
}

void AActivityBase::OnActivityClose(ActivityData& activity) {
  NewActivityManager::Log(fmt::format("type {0} closes activity {1}", activityType_, activity.ActivityId));
  if (IsFirstAdd(activity.ActivityId)) SetFirstAdd(activity.ActivityId, false);
  if (IsAutoRewardOnActivityClose()) {
    std::vector<ActivityDetail*> grant;
    for (const auto& detail : activity.Details) {
      const bool left = AutoRewardHandle_ == AutoRewardHandle::AutoRewardWithoutRewarded
                            ? detail->Status != RewardStatus::Rewarded
                            : detail->Status == RewardStatus::Claim;
      if (left) grant.push_back(detail.get());
    }
    if (!grant.empty()) AutoRewardedDetails(grant);
  }
  if (IsActivityCloseResetRewardedStatus()) {
    for (const auto& detail : activity.Details)
      if (detail->Status == RewardStatus::Rewarded) ClearClaimedFlag(detail.get());
  }
  SaveData(lastActiveTime, Now());
  // This run is done with; the next start must not close it again.
  ClearLastActivityInfo();
}

void AActivityBase::OnActivityNatureClosed(ActivityData& activity, int times) {
  NewActivityManager::Log(
      fmt::format("type {0} finds activity {1} run {2} ended", activityType_, activity.ActivityId, times));
  if (IsFirstAdd(activity.ActivityId)) SetFirstAdd(activity.ActivityId, false);
  if (IsAutoRewardOnActivityClose()) {
    std::vector<ActivityDetail*> grant;
    if (AutoRewardHandle_ == AutoRewardHandle::AutoRewardWithoutRewarded) {
      ActivityData* source = GetLastActivity();
      if (!source) source = GetNearlyActivity();
      if (source)
        for (const auto& detail : source->Details)
          if (detail->Status != RewardStatus::Rewarded) grant.push_back(detail.get());
    } else {
      // What was claimable when the game was left; a step claimed since is not granted again.
      for (const int id : GetNumbers(noClaimDetails, 0, CheckedNumber::kMostId).value_or(std::vector<int>{}))
        if (ActivityDetail* detail = GetActivityDetail(id); detail && detail->Status != RewardStatus::Rewarded)
          grant.push_back(detail);
      ClearData(noClaimDetails);
    }
    // Paid for the run that ended, not the one current now. A week's window is found from today, so an ended run of
    // one may seem to start with the current run: such a grant is noted under no run.
    const int64_t ended = std::get<0>(activity.GetActivityDurTimeByTimes(times));
    grantedRunStart_ = ended == activity.DurStartTime() ? std::numeric_limits<int64_t>::min() : ended;
    if (!grant.empty()) AutoRewardedDetails(grant);
    grantedRunStart_.reset();
  }
  if (IsActivityCloseResetRewardedStatus()) {
    // Every claimed step of the activity, also one claimed after the list was saved.
    for (const auto& detail : activity.Details)
      if (detail->Status == RewardStatus::Rewarded) ClearClaimedFlag(detail.get());
    for (const int id : GetNumbers(claimedDetails, 0, CheckedNumber::kMostId).value_or(std::vector<int>{}))
      ClearClaimedFlag(GetActivityDetail(id));
    ClearData(claimedDetails);
  }
}

void AActivityBase::AutoRewardedDetails(std::vector<ActivityDetail*> details) {
  AutoRewardFilter(details);
  if (details.empty()) return;
  std::string ids;
  std::vector<Hint> granted;
  for (ActivityDetail* detail : details) {
    ids += fmt::format("{0},", detail->DetailId);
    if (auto rewards = detail->GetReward(true, true)) granted.insert(granted.end(), rewards->begin(), rewards->end());
  }
  Analysis::Logger::Log("activity_end_popup", {{"activity_details_id", ids}});
  if (AutoRewardUiHandle_ != AutoRewardUiHandle::None) AddWaitingAutoRewards(granted);
  AfterActivityAutoRewarded(details.front()->GetActivityData());
}

std::vector<Hint> AActivityBase::WaitingAutoRewards() const {
  return HintsOf(GetData<Json>(waitPopAutoRewards, Json()), ConvertKey(waitPopAutoRewards));
}

void AActivityBase::AddWaitingAutoRewards(const std::vector<Hint>& rewards) {
  std::vector<Hint> waiting = WaitingAutoRewards();
  waiting.insert(waiting.end(), rewards.begin(), rewards.end());
  SaveWaitingAutoRewards(waiting);
}

void AActivityBase::ReplaceWaitingAutoRewards(size_t replaced, const std::vector<Hint>& shown) {
  std::vector<Hint> waiting = WaitingAutoRewards();
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<ptrdiff_t>(std::min(replaced, waiting.size())));
  waiting.insert(waiting.begin(), shown.begin(), shown.end());
  SaveWaitingAutoRewards(waiting);
}

void AActivityBase::ForgetWaitingAutoRewards(size_t claimed) {
  std::vector<Hint> waiting = WaitingAutoRewards();
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<ptrdiff_t>(std::min(claimed, waiting.size())));
  SaveWaitingAutoRewards(waiting);
}

std::vector<Hint> AActivityBase::WaitingForOwnScreen() const {
  return HintsOf(GetData<Json>(waitOwnScreenRewards, Json()), ConvertKey(waitOwnScreenRewards));
}

void AActivityBase::WaitForOwnScreen(const std::vector<Hint>& rewards) {
  std::vector<Hint> waiting = WaitingForOwnScreen();
  if (waiting.empty() && rewards.empty()) return;
  ownScreenComing_ = true;
  if (rewards.empty()) return;
  waiting.insert(waiting.end(), rewards.begin(), rewards.end());
  SaveData(waitOwnScreenRewards, HintsJson(waiting));
  ShopBtnBase::RecountAll();
}

void AActivityBase::OwnScreenShown() {
  // A screen that went before it was up has left them to a later look already.
  if (!std::exchange(ownScreenComing_, false)) return;
  ClearData(waitOwnScreenRewards);
  ShopBtnBase::RecountAll();
}

void AActivityBase::OwnScreenMissed() { ownScreenComing_ = false; }

bool AActivityBase::HandOwnScreenRewardsToPopUp() {
  if (!ownScreenComing_ && !ShowsOwnScreenRewards()) {
    if (const std::vector<Hint> left = WaitingForOwnScreen(); !left.empty()) {
      NewActivityManager::Log(
          fmt::format("type {0} shows {1} rewards that its own screen left in its pop-up", activityType_, left.size()));
      ClearData(waitOwnScreenRewards);
      if (AutoRewardUiHandle_ == AutoRewardUiHandle::PopInHome)
        AddWaitingAutoRewards(left);
      else  // Without a pop-up they have nothing more to wait for, and count at once.
        ShopBtnBase::RecountAll();
    }
  }
  return AutoRewardUiHandle_ == AutoRewardUiHandle::PopInHome && !WaitingAutoRewards().empty();
}

void AActivityBase::SaveWaitingAutoRewards(const std::vector<Hint>& waiting) {
  if (waiting.empty()) {
    ClearData(waitPopAutoRewards);
  } else {
    SaveData(waitPopAutoRewards, HintsJson(waiting));
  }
  // What waits is left out of every counter, which must look again.
  ShopBtnBase::RecountAll();
}

void AActivityBase::SaveLastActivityInfo() {
  if (!IsOpen()) return;
  std::vector<int> claimable, claimed;
  int lastId = 0, lastTimes = 0;
  for (const auto& activity : activityDatas_) {
    // Also a run whose end has come but whose close has not yet (no tick since): the next start must close it.
    if (!activity->IsRunning() && !activity->IsOpenInited()) continue;
    for (const auto& detail : activity->Details) {
      if (detail->Status == RewardStatus::Claim) claimable.push_back(detail->DetailId);
      if (detail->Status == RewardStatus::Rewarded) claimed.push_back(detail->DetailId);
    }
    lastId = activity->ActivityId;
    lastTimes = activity->ActivityTimes;
  }
  SaveData(noClaimDetails, claimable);
  SaveData(claimedDetails, claimed);
  SaveData(lastActiveTime, Now());
  SaveData(lastActiveActivityId, lastId);
  SaveData(lastActiveActivityTimes, lastTimes);
}

void AActivityBase::ClearLastActivityInfo() {
  SaveData(lastActiveActivityId, 0);
  SaveData(lastActiveActivityTimes, 0);
}

void AActivityBase::RecordPaidRun(const ActivityDetail& detail) {
  constexpr size_t kRunsKept = 8;
  const int64_t run = grantedRunStart_.value_or(detail.GetActivityData().DurStartTime());
  auto runs = GetNumbers<int64_t>(detail.PaidRunsKey, INT64_MIN, INT64_MAX).value_or(std::vector<int64_t>{});
  if (std::ranges::find(runs, run) != runs.end()) return;
  runs.push_back(run);
  if (runs.size() > kRunsKept) runs.erase(runs.begin(), runs.end() - kRunsKept);
  SaveData(detail.PaidRunsKey, runs);
}

bool AActivityBase::IsPaidInRun(const ActivityDetail& detail, int64_t runStart) const {
  const auto runs = GetNumbers<int64_t>(detail.PaidRunsKey, INT64_MIN, INT64_MAX);
  return runs && std::ranges::find(*runs, runStart) != runs->end();
}

void AActivityBase::ResetActivityDetailRewardStatus(ActivityDetail* detail) {
  if (!detail) return;
  // Offered again within its run, as a race's places are for the day's next race.
  if (auto runs = GetNumbers<int64_t>(detail->PaidRunsKey, INT64_MIN, INT64_MAX)) {
    if (std::erase(*runs, detail->GetActivityData().DurStartTime()) != 0) SaveData(detail->PaidRunsKey, *runs);
  }
  ClearData(detail->RewardPlayerPrefsKey);
  detail->CheckRewardStatus();
}

void AActivityBase::ClearClaimedFlag(ActivityDetail* detail) {
  if (!detail) return;
  ClearData(detail->RewardPlayerPrefsKey);
  detail->CheckRewardStatus();
}

// Ticks and days

// Every run that has ended closes before a brother's opens, as on the clock: a clock moved on past one run's end and
// into a brother's run must not have the new run's open clear what the ended run's close grants, as the weekend's
// next theme takes the last one's items out of the bag.

void AActivityBase::Tick() {
  const ActivityList activities(activityDatas_);
  for (const auto& activity : activities)
    if (activity->IsActiveToday()) activity->CloseIfEnded();
  for (const auto& activity : activities) activity->Tick();
}

void AActivityBase::OnChangeDay() {
  CheckActivityIsOpen();
  const ActivityList activities(activityDatas_);
  for (const auto& activity : activities) activity->CloseIfEnded();
  for (const auto& activity : activities) activity->OnChangeDay();
}

// Finding activities

ActivityData* AActivityBase::GetActivityData(int activityId) const {
  for (const auto& activity : activityDatas_)
    if (activity->ActivityId == activityId) return activity.get();
  return nullptr;
}

ActivityData* AActivityBase::GetLastActivity() const {
  ActivityData* last = nullptr;
  for (const auto& activity : activityDatas_)
    if (activity->IsOver() && (!last || activity->DurCloseTime() > last->DurCloseTime())) last = activity.get();
  return last;
}

ActivityData* AActivityBase::GetNearlyActivity() const {
  for (const auto& activity : activityDatas_)
    if (activity->IsRunning()) return activity.get();
  ActivityData* next = nullptr;
  for (const auto& activity : activityDatas_)
    if (!activity->IsOver() && (!next || activity->DurStartTime() < next->DurStartTime())) next = activity.get();
  return next;
}

ActivityDetail* AActivityBase::GetActivityDetail(int detailId) const {
  for (const auto& activity : activityDatas_)
    if (ActivityDetail* detail = activity->GetActivityDetail(detailId)) return detail;
  return nullptr;
}

bool AActivityBase::IsShow() const {
  const ActivityData* nearly = GetNearlyActivity();
  return IsOpen() && nearly && (IsActivityShowOnAllRewardClaimed() || !nearly->IsAllRewarded());
}

void AActivityBase::OnEnterError() {
  NewActivityManager::Log(fmt::format("type {0} cannot be entered", activityType_));
}

// First-add and need-click

bool AActivityBase::IsFirstAdd() const {
  const ActivityData* nearly = GetNearlyActivity();
  return nearly && IsFirstAdd(nearly->ActivityId);
}
void AActivityBase::SetFirstAdd(bool firstAdd) {
  if (const ActivityData* nearly = GetNearlyActivity()) SetFirstAdd(nearly->ActivityId, firstAdd);
}
bool AActivityBase::IsNeedClick() const {
  const ActivityData* nearly = GetNearlyActivity();
  return nearly && IsNeedClick(nearly->ActivityId);
}
void AActivityBase::SetNeedClick(bool click) {
  if (const ActivityData* nearly = GetNearlyActivity()) SetNeedClick(nearly->ActivityId, click);
}

bool AActivityBase::IsFirstAdd(int activityId) const { return !Contains(openedList_, activityId); }

void AActivityBase::SetFirstAdd(int activityId, bool firstAdd) {
  if (IsFirstAdd(activityId) == firstAdd) return;
  if (firstAdd) {
    Remove(openedList_, activityId);
  } else {
    openedList_.push_back(activityId);
  }
  SaveData(activityOpenedKey, openedList_);
}

bool AActivityBase::IsNeedClick(int activityId) const { return Contains(needClickList_, activityId); }

void AActivityBase::SetNeedClick(int activityId, bool click) {
  if (IsNeedClick(activityId) != click) {
    if (click) {
      needClickList_.push_back(activityId);
    } else {
      Remove(needClickList_, activityId);
      if (!Contains(clickedList_, activityId)) {
        clickedList_.push_back(activityId);
        SaveData(activityClickedKey, clickedList_);
      }
    }
    SaveData(activityNeedClickKey, needClickList_);
  }
  NoticeManager::Instance().SetNotice(NeedClickPath(activityId), click, true);
}

std::string AActivityBase::NeedClickPath(int activityId) const {
  return fmt::format("{0}.{1}.{2}.WaitClick", kActivityNoticeRoot, activityType_, activityId);
}

// Remote overrides

void AActivityBase::OnActivityTypeOverride() {
  // A run under way stays open in the new records, so that its close still comes.
  std::vector<int> open;
  for (const auto& activity : activityDatas_)
    if (activity->IsOpenInited()) open.push_back(activity->ActivityId);
  LoadConfig();
  for (const auto& activity : activityDatas_) {
    activity->InitTimeInfo();
    if (Contains(open, activity->ActivityId)) activity->SetOpenInited(true);
  }
  CheckActivityIsOpen();
}

void AActivityBase::OnActivityDataOverride(int activityId) {
  ActivityData* activity = GetActivityData(activityId);
  if (!activity) return;
  activity->TryReloadConfig();
  activity->InitTimeInfo();
  activity->ForceCalculateActivityDurTime();
  CheckActivityIsOpen();
}

void AActivityBase::OnActivityDetailOverride(int detailId) {
  if (ActivityDetail* detail = GetActivityDetail(detailId)) detail->TryReloadConfig();
}

void AActivityBase::TryReloadConfig() { LoadConfig(); }
