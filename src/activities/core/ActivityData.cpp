/*
 * Turns one row of the activity table into a timetable of runs and cooling breaks, and the rows of
 * its steps into claimable rewards. InitTimeInfo derives the schedule and picks the current run;
 * Tick and OnChangeDay then compare the clock with the stored run and report its opening and
 * closing to NewActivityManager. A run is kept as three moments, its start, its close and the end
 * of its cooling, which StoreRun rewrites together. A step's Status comes from the manager's saved
 * flags, the paid runs and the step's conditions, and an ordinary GetReward relies on it.
 */
#include "activities/core/ActivityData.h"

#include <cmath>
#include <limits>

#include "activities/core/AActivityBase.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "platform/Text.h"
#include "save/CheckedNumber.h"

namespace {

// In seconds, about 68 years: the length given to an endless activity whose row names no close.
constexpr int64_t kEndlessLength = std::numeric_limits<int>::max();

using CheckedNumber::SaturatingAdd;

// Sticks at the end that the true product's sign points to, so a huge run number gives a far time
// instead of wrapping into the past.
int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// A schedule's date and time, or 0 for a blank or unreadable one (which is logged).
int64_t ReadTime(std::string_view text) {
  try {
    return Tools::ConvertTimeStrToTimeStamp(text);
  } catch (const std::exception& failure) {
    Logging::Error(failure, "An activity's time \"{0}\" is unreadable", text);
    return 0;
  }
}

// Trimmed, since a window is split at its dash and may have spaces around it. An unreadable text
// is logged and counts as 0, the day's start.
int64_t ReadDayOffset(std::string_view text) {
  try {
    return Tools::ConvertDayStrToSeconds(Text::Trim(text));
  } catch (const std::exception& failure) {
    Logging::Error(failure, "An activity's time of day \"{0}\" is unreadable", text);
    return 0;
  }
}

std::vector<RewardItem> ReadRewards(const std::vector<std::string>& entries, int detailId) {
  std::vector<RewardItem> items;
  for (const std::string& entry : entries) {
    try {
      // Each entry is parsed by itself, so that a malformed one costs the step that entry and not
      // its other rewards.
      for (const RewardItem& item : RewardUtil::ParseRewardItems(std::vector<std::string>{entry}))
        items.push_back(item);
    } catch (const std::exception& failure) {
      Logging::Error(failure, "Step {0} leaves out its reward \"{1}\"", detailId, entry);
    }
  }
  return items;
}

}  // namespace

// The step

ActivityDetail::ActivityDetail(const DataActivity_Details& row, ActivityData& activity) : activity_(&activity) {
  Load(row);
}

// Serves the first load and a reload alike. It leaves Status as it was, so CheckRewardStatus has
// to run before a changed rule shows.
void ActivityDetail::Load(const DataActivity_Details& row) {
  Config = &row;
  DetailId = row.id;
  DetailGroup = row.detail_group;
  DetailName = row.detail_name;
  Description = row.detail_description;
  auto rule = ConditionUtil::ParseConditions(row.reward_rule);
  malformedRule_ = rule.malformed;
  if (malformedRule_) Logging::Error("Step {0} stays locked: its rule \"{1}\" is malformed", DetailId, row.reward_rule);
  rewardInfo_ = RewardInfo(ReadRewards(row.rewards, DetailId), std::move(rule.conditions));
  // Step 1203 of activity 12 gives "12_1203_rewarded". Players' saved flags lie under these keys,
  // so another format would make claimed steps look unclaimed.
  RewardPlayerPrefsKey = fmt::format("{0}_{1}_rewarded", activity_->ActivityId, DetailId);
  PaidRunsKey = fmt::format("{0}_{1}_paid_runs", activity_->ActivityId, DetailId);
}

void ActivityDetail::CheckRewardStatus() {
  const AActivityBase* manager = NewActivityManager::Instance().GetActivityManagerByType(activity_->ActivityType);
  if (!manager) return;
  // The saved flag may have been cleared at a close, so a step also counts as rewarded when the
  // run now under way, known by its start time, has already paid it. Between runs there is no such
  // run to ask about.
  if (manager->GetData<bool>(RewardPlayerPrefsKey, false) ||
      (activity_->IsRunning() && manager->IsPaidInRun(*this, activity_->DurStartTime()))) {
    Status = RewardStatus::Rewarded;
  } else if (!malformedRule_ && rewardInfo_.HasReachedConditions()) {
    Status = RewardStatus::Claim;
  } else {
    Status = RewardStatus::Lock;
  }
}

// Returns nothing when no reward was granted. Ignoring the rule skips the claim period, the status
// and the conditions together, so such a caller must itself rule out a step that was already paid.
std::optional<std::vector<Hint>> ActivityDetail::GetReward(bool notifyChange, bool ignoreGetRewardRule) {
  if (!ignoreGetRewardRule && (!activity_->CanGetReward() || Status != RewardStatus::Claim)) return std::nullopt;
  auto rewards = rewardInfo_.GetRewards(ignoreGetRewardRule);
  if (!rewards) return std::nullopt;
  RewardUtil::AddRewardsToBag(*rewards, notifyChange, 0, GetRewardSource());
  // Comes after the bag was filled, so whoever hears of the claim finds the rewards there. Status
  // is not changed in this method.
  NewActivityManager::Instance().OnActivityDetailRewarded(*this);
  return rewards;
}

bool ActivityDetail::GetReward(std::vector<Hint>& rewards, bool notifyChange, bool ignoreGetRewardRule) {
  auto granted = GetReward(notifyChange, ignoreGetRewardRule);
  // The caller's list is replaced, not added to, and is emptied when nothing was granted.
  rewards = granted ? std::move(*granted) : std::vector<Hint>{};
  return granted.has_value();
}

std::string ActivityDetail::GetRewardSource() const {
  return fmt::format("activity_reward_{0}_{1}_{2}", activity_->ActivityType, activity_->ActivityId, DetailId);
}

void ActivityDetail::TryReloadConfig() {
  if (!Config) return;
  // If the row is no longer in the table, the step keeps its former values.
  if (const auto* row = DataActivity_Details::Get(Config->id)) Load(*row);
}

// The activity

ActivityData::ActivityData(const DataActivity_List& row, AActivityBase& manager) : manager_(&manager) { Load(row); }

void ActivityData::Load(const DataActivity_List& row) {
  Config = &row;
  // Set before the steps are built, because each of them puts this id into its storage keys.
  ActivityId = row.id;
  ActivityType = row.activity_type;
  ActivityName = row.activity_name;
  endless_ = row.repeat_times < 0;
  // The row counts the repeats after the first run: 2 repeats make 3 runs.
  ActivityTotalTimes = endless_ ? std::numeric_limits<int>::max() : SaturatingAdd(row.repeat_times, 1);
  // A row without steps leaves the earlier ones in place on a reload.
  if (row.details.empty()) {
    if (Details.empty()) NewActivityManager::Log(fmt::format("activity {0} has no steps", ActivityId));
    return;
  }
  // Destroys the former steps, so a pointer to one must not be kept across a reload. Ids without a
  // row are left out of the new list.
  Details.clear();
  for (const int id : row.details)
    if (const auto* detail = DataActivity_Details::Get(id))
      Details.push_back(std::make_unique<ActivityDetail>(*detail, *this));
}

void ActivityData::TryReloadConfig() {
  if (!Config) return;
  if (const auto* row = DataActivity_List::Get(Config->id)) Load(*row);
}

int64_t ActivityData::Now() const { return ActivityClock::Now(manager_->UseWebTime()); }

// The order matters: the weekly windows and the start and close must be known before today's state
// and the current run can be worked out from them.
void ActivityData::InitTimeInfo() {
  if (!Config) return;
  isActive_ = Config->is_active > 0;
  CalculateStartAndCloseTime();
  needCheckWeek_ = !Config->open_week.empty();
  weekTimeArr_.clear();
  if (needCheckWeek_) {
    for (std::size_t i = 0; i < Config->open_week.size(); ++i) {
      // A weekday without a time of its own is open all day, and a text without a dash sets just
      // the start. With weekdays 6 and 7 and a single time text, that text applies to 6, and 7 is
      // open from midnight to midnight.
      std::pair<int64_t, int64_t> window{0, Tools::DAY_SECONDS};
      if (i < Config->open_week_time.size()) {
        const std::string& text = Config->open_week_time[i];
        const auto dash = text.find('-');
        window.first = ReadDayOffset(text.substr(0, dash));
        if (dash != std::string::npos) window.second = ReadDayOffset(text.substr(dash + 1));
      }
      weekTimeArr_.emplace_back(Config->open_week[i], window);
    }
  }
  isActiveToday_ = GetTodayIsOpen();
  CalculateActivityTimes();
}

void ActivityData::CalculateStartAndCloseTime() {
  const int64_t realStart = manager_->GetActivityRealStartTime(ActivityId);
  const int64_t openTime = ReadTime(Config->open_time);
  // A start that was moved to the moment the type opened takes precedence over the table's.
  startTime_ = realStart >= 1 ? realStart : openTime;
  rewardStartTime_ = ReadTime(Config->reward_open_time);
  // A schedule counted in days runs from midnight, so its runs change at midnight even if the
  // activity really started at 15:00. startTime_ keeps the real moment.
  logicStartTime_ = Config->time_type == 1 ? Tools::CutTimeStampToDayStart(startTime_) : startTime_;
  int64_t close = ReadTime(Config->close_time);
  const int64_t rewardClose = ReadTime(Config->reward_close_time);
  if (close == 0) {
    int64_t length = 0;
    // The time before the run after the last is the length of the whole schedule. Durations of 3
    // and 2 days with a cooling of 1 day after the first give 3 + 1 + 2 = 6 days. The 64-bit 1
    // keeps the sum from overflowing at the largest run count.
    length = endless_ ? kEndlessLength : TimeBefore(ActivityTotalTimes + int64_t{1});
    // Brothers of one type share the table's start, whatever their own rebasing.
    close = SaturatingAdd(manager_->ActivityDatas().size() > 1 ? openTime : logicStartTime_, length);
  }
  // Without a close of their own, rewards can be claimed until the activity closes. A later one
  // holds the whole activity open until then, so that it is not over while claims are still
  // accepted.
  rewardCloseTime_ = rewardClose < 1 ? close : rewardClose;
  closeTime_ = std::max(close, rewardClose);
}

// An endless activity reads the first value for each run; otherwise run n reads the nth, and a run
// past the list gets 0. With time type 1 the values are days, so 0.5 becomes 43200 seconds.
int64_t ActivityData::Length(const std::vector<float>& list, int times) const {
  if (times < 1) return 0;
  float value = 0;
  if (endless_) {
    value = list.empty() ? 0 : list.front();
  } else if (static_cast<std::size_t>(times - 1) < list.size()) {
    value = list[times - 1];
  }
  const float seconds = Config->time_type == 1 ? value * static_cast<float>(Tools::DAY_SECONDS) : value;
  // What no int holds reads as the smallest, as an infinite product does.
  constexpr auto kIntEnd = static_cast<float>(std::numeric_limits<int>::max()) + 1.0f;
  // As a float the largest int rounds up to 2^31, which no longer fits, hence >= at the upper end.
  // The bound is tested before the cast, which is undefined for a value out of range.
  if (!std::isfinite(seconds) || seconds >= kIntEnd || seconds < -kIntEnd) return std::numeric_limits<int>::min();
  return static_cast<int64_t>(seconds);
}

int64_t ActivityData::GetDurTime(int times) const { return Config ? Length(Config->duration_time, times) : 0; }
int64_t ActivityData::GetDurCoolingTime(int times) const {
  return Config ? Length(Config->repeat_cooling_time, times) : 0;
}

// The longer list counts, since a run may have a cooling but no duration listed, or the reverse.
int ActivityData::LastListedRun() const {
  return static_cast<int>(std::max(Config->duration_time.size(), Config->repeat_cooling_time.size()));
}

// Seconds from the logical start to the start of run `times`. For an endless cycle of 7 days, run
// 3 starts after 14 days.
int64_t ActivityData::TimeBefore(int64_t times) const {
  if (times <= 1) return 0;
  if (endless_) return SaturatingMul(times - 1, GetDurTime(1) + GetDurCoolingTime(1));
  // Runs past both lists last no time, so the sum stops there, whatever the run's number.
  const int64_t last = std::min<int64_t>(times - 1, LastListedRun());
  int64_t before = 0;
  for (int n = 1; n <= last; ++n) before = SaturatingAdd(before, GetDurTime(n) + GetDurCoolingTime(n));
  return before;
}

// Returns start, close and end of cooling. Needs a Config, and the start and close times worked
// out beforehand.
std::tuple<int64_t, int64_t, int64_t> ActivityData::GetActivityDurTimeByTimes(int times) const {
  // Without listed durations a run lasts as long as the whole schedule.
  const int64_t length = !Config->duration_time.empty() ? GetDurTime(times) : closeTime_ - startTime_;
  const int64_t runStart = SaturatingAdd(logicStartTime_, TimeBefore(times));
  // The run is clipped to the activity's real limits: a one-day run of an activity that started at
  // 15:00 counts from midnight, but lasts from 15:00 to the next midnight.
  int64_t start = std::max(startTime_, runStart);
  int64_t close = std::min(closeTime_, SaturatingAdd(runStart, length));
  if (needCheckWeek_) {
    const auto [weekStart, weekEnd] = GetNearlyWeekTime();
    // Weekly windows are measured from today's midnight, so the same run gives other times on
    // another day and has to be stored again as days pass.
    const int64_t midnight = ActivityClock::DayStart(manager_->UseWebTime());
    start = std::max(startTime_, std::max(start, midnight + weekStart));
    close = std::min(closeTime_, std::min(close, midnight + weekEnd));
  }
  return {start, close, SaturatingAdd(close, GetDurCoolingTime(times))};
}

void ActivityData::StoreRun(int times) {
  std::tie(durStartTime_, durCloseTime_, durCoolingEndTime_) = GetActivityDurTimeByTimes(times);
}

// The two numbers are seconds from today's midnight, not times of day: the first may be negative
// and the second more than one day. Without any window both are 0.
std::pair<int64_t, int64_t> ActivityData::GetNearlyWeekTime() const {
  const auto window = [this](int day) -> const std::pair<int64_t, int64_t>* {
    for (const auto& [weekday, times] : weekTimeArr_)
      if (weekday == day) return &times;
    return nullptr;
  };
  const int today = ActivityClock::WeekDay(manager_->UseWebTime());
  int chosen = today;
  std::pair<int64_t, int64_t> base{0, 0};
  if (const auto* own = window(today)) {
    base = *own;
  } else if (!weekTimeArr_.empty()) {
    chosen = weekTimeArr_.front().first;
    for (const auto& [weekday, times] : weekTimeArr_) {
      if (weekday - today >= 0 && weekday - today <= chosen - today) chosen = weekday;
    }
    const int64_t shift = int64_t{chosen - today} * Tools::DAY_SECONDS;
    base = {window(chosen)->first + shift, window(chosen)->second + shift};
  } else {
    return base;
  }
  // Whole days on either side make one window.
  for (int day = chosen;
       window(day) && window(day - 1) && window(day)->first == 0 && window(day - 1)->second == Tools::DAY_SECONDS;
       --day) {
    // Moves the start back by the length of the day before. On a Saturday open all day, after a
    // Friday open from 08:00 to midnight, it goes from 0 to -57600, which is Friday 08:00.
    base.first += window(day - 1)->first - window(day - 1)->second;
  }
  for (int day = chosen;
       window(day) && window(day + 1) && window(day)->second == Tools::DAY_SECONDS && window(day + 1)->first == 0;
       ++day) {
    // Extends the end in the same way: with Saturday and Sunday both open all day, Saturday's end
    // grows from 86400 to 172800. Without this the run would close and open again at midnight.
    base.second += window(day + 1)->second - window(day + 1)->first;
  }
  return base;
}

void ActivityData::CalculateActivityTimes() {
  ActivityTimes = 0;
  const int64_t now = Now();
  if (endless_) {
    const int64_t elapsed = now - logicStartTime_;
    const int64_t cycle = GetDurTime(1) + GetDurCoolingTime(1);
    // Not begun yet: the run number stays 0, and the stored run is left alone.
    if (elapsed < 1) return;
    if (cycle <= 0) {
      // Runs of no length never come round: the activity stays closed.
      Logging::Error("Activity {0} has runs of no length", ActivityId);
      durStartTime_ = durCloseTime_ = durCoolingEndTime_ = 0;
      return;
    }
    // In whole numbers: a float's steps of 8 seconds, three years after the start, would shift a run at midnight.
    const int64_t runs = elapsed / cycle + (elapsed % cycle != 0 ? 1 : 0);
    ActivityTimes = static_cast<int>(std::min<int64_t>(runs, std::numeric_limits<int>::max()));
    StoreRun(ActivityTimes);
    return;
  }
  // The first run whose cooling has not ended, else the last. Runs past both lists all share one window, so the
  // search stops at the first of them, and a run's number costs no more than the lists' length.
  const int64_t searched = std::min<int64_t>(ActivityTotalTimes, int64_t{LastListedRun()} + 1);
  for (int n = 1; n <= searched; ++n) {
    ActivityTimes = n;
    StoreRun(n);
    if (durCoolingEndTime_ >= now) return;
  }
  // With two listed runs and 1000 in total, the search tries 3 and then goes straight to number
  // 1000.
  if (ActivityTotalTimes > ActivityTimes) {
    ActivityTimes = ActivityTotalTimes;
    StoreRun(ActivityTimes);
  }
}

// Moves on by one run and stores its times; false when there is no next one. The second test keeps
// an endless activity's counter from overflowing.
bool ActivityData::AddActivityTimes() {
  if (!endless_ && ActivityTimes >= ActivityTotalTimes) return false;
  if (ActivityTimes == std::numeric_limits<int>::max()) return false;
  ++ActivityTimes;
  StoreRun(ActivityTimes);
  return true;
}

void ActivityData::ForceCalculateActivityDurTime(bool rebased) {
  if (!Config) return;
  if (manager_->UseWebTime()) CalculateActivityTimes();
  CalculateStartAndCloseTime();
  // A moved start begins the schedule afresh, so its run is the first. Its times are stored last,
  // as they build on the start and close just recalculated.
  if (rebased) ActivityTimes = 1;
  StoreRun(ActivityTimes);
}

bool ActivityData::GetTodayIsOpen() const {
  if (!isActive_) return false;
  if (needCheckWeek_) {
    const int today = ActivityClock::WeekDay(manager_->UseWebTime());
    for (const auto& entry : weekTimeArr_)
      if (entry.first == today) return true;
    return false;
  }
  // The day of the start counts as a whole, also before the opening hour. An activity that starts
  // at 18:00 thus ticks from midnight on, and its opening is noticed.
  const int64_t now = Now();
  return (startTime_ <= now && now < closeTime_) ||
         Tools::CutTimeStampToDayStart(startTime_) == Tools::CutTimeStampToDayStart(now);
}

void ActivityData::Tick() {
  // The flag is worked out once a day, which spares the checks on days when nothing can open.
  if (isActiveToday_) CheckDispatchEvents();
}

void ActivityData::OnChangeDay() {
  // Ignores the flag on purpose: a run that ended at midnight must still close, though today may
  // be a day on which Tick does nothing.
  CheckDispatchEvents();
  isActiveToday_ = GetTodayIsOpen();
}

// Closes an ended run without moving to the next or opening anything.
void ActivityData::CloseIfEnded() {
  if (IsOver() || Now() >= durCloseTime_) TryInvokeActivityClose();
}

void ActivityData::CheckDispatchEvents() {
  if (IsOver()) return TryInvokeActivityClose();
  const int64_t now = Now();
  // The close is reported before the next run is stored, so that its handlers still see the times
  // of the run that ended.
  if (now >= durCloseTime_) TryInvokeActivityClose();
  // When no run is left, a weekly activity stores its last run again, which moves the window on to
  // the current day.
  if (now >= durCoolingEndTime_ && !AddActivityTimes() && needCheckWeek_) StoreRun(ActivityTimes);
  // Whenever the type is open and a run is under way, not only on the run's first second, which a tick may miss.
  if (IsRunning() && manager_->IsOpen()) TryInvokeActivityOpen();
}

void ActivityData::TryInvokeActivityOpen() {
  // Set before the call, so an opening is reported once per run even if a handler leads back here.
  if (std::exchange(openInited_, true)) return;
  NewActivityManager::Instance().OnActivityOpen(*this);
}

void ActivityData::TryInvokeActivityClose() {
  // Nothing is reported for a run whose opening this object did not announce, and a second call
  // does nothing.
  if (!std::exchange(openInited_, false)) return;
  NewActivityManager::Instance().OnActivityClose(*this);
}

// Covers the whole schedule including the cooling between runs, whereas IsRunning is true just
// within a run. The closing second itself is already outside.
bool ActivityData::IsOpen() const {
  const int64_t now = Now();
  return endless_ ? now >= startTime_ : startTime_ <= now && now < closeTime_;
}

bool ActivityData::IsRunning() const {
  const int64_t now = Now();
  return durStartTime_ <= now && now < durCloseTime_;
}

bool ActivityData::IsOver() const { return !endless_ && Now() >= closeTime_; }

// Goes by the Status last worked out by CheckRewardStatus. An activity without steps counts as
// fully rewarded.
bool ActivityData::IsAllRewarded() const {
  for (const auto& detail : Details)
    if (detail->Status != RewardStatus::Rewarded) return false;
  return true;
}

bool ActivityData::CanGetReward() const {
  const int64_t now = Now();
  // Both ends are included, unlike a run's close. A blank opening time reads as 0, so claims are
  // then open from the outset.
  return rewardStartTime_ <= now && now <= rewardCloseTime_;
}

ActivityDetail* ActivityData::GetActivityDetail(int detailId) const {
  for (const auto& detail : Details)
    if (detail->DetailId == detailId) return detail.get();
  return nullptr;
}
