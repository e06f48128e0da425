/*
 * Counts the days on which the player is present during the seven-day login, and reports which
 * rewards can be claimed. The count is one saved text, a date and a number joined by a bar;
 * CountLoginDay updates it after the activity opens and at each change of day, and reads of it go
 * through the checks in ReadRecord. The number of claimed days is separate: it is uploaded after a
 * claim and can come back as a patch from the server, which may mark the whole activity as
 * rewarded.
 */
#include "activities/login/Activity7DayRewardManager.h"

#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Activity7DaysRewardPop.h"
#include "activities/login/LoginIds.h"
#include "config/RemoteConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "engine/Timer.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "save/CheckedNumber.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kCountDelay = 0.5s;

/// Today as the stored record writes it: "12/18/2026 12:00:00 AM".
std::string TodayText() { return ActivityClock::NowTime().Date().ToString(); }

using LoginRecord = Activity7DayRewardManager::LoginRecord;

/// None for an absent record. A damaged one counts as absent, logged once: one that is not a date and a count, whose
/// day is not of the run (before its start, or after the latest day the activities have seen), or whose count is more
/// days than the run has had.
std::optional<LoginRecord> ReadRecord(const std::string& text, const ActivityData* activity, const std::string& key) {
  if (text.empty()) return std::nullopt;
  const auto parts = Text::Split(text, '|');
  // The date is parsed only when the text has exactly two parts, so a null date also covers a
  // wrong number of parts, and parts[1] exists once the checks below are passed.
  const auto date = parts.size() == 2 ? DateTime::Parse(parts[0]) : std::nullopt;
  const DateTime today = ActivityClock::NowTime().Date();
  const DateTime firstDay =
      activity ? Tools::UnixTimeStampToDateTime(static_cast<double>(activity->DurStartTime())).Date() : today;
  // A day after today, up to the latest the activities have used, was counted on a clock that was set ahead.
  const DateTime latest = Tools::UnixTimeStampToDateTime(static_cast<double>(ActivityClock::HighestSeen())).Date();
  // Treated as absent without a log entry, since such a record is not damaged.
  if (date && *date > today && *date <= latest) return std::nullopt;
  if (!date || *date > today || (activity && *date < firstDay)) {
    CheckedNumber::LogOutOfRange(key, text);
    return std::nullopt;
  }
  // Both ends count: a run that began on the 10th allows at most 3 on the 12th. The floor of 1
  // keeps the range valid when today lies before the first day.
  const int64_t mostDays = std::max<int64_t>(1, Dates::DaysBetween(firstDay, today) + 1);
  const auto count = CheckedNumber::FromText(parts[1], key, 1, mostDays);
  if (!count) return std::nullopt;
  return LoginRecord{parts[0], static_cast<int>(*count)};
}

}  // namespace

Activity7DayRewardManager::Activity7DayRewardManager()
    : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_7DAYS_LOGIN),
      RewardDays(fmt::format("{0}_RewardDays", ModuleKey)) {
  // Registered at construction, so a patch is stored even while the activity is not open.
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &Activity7DayRewardManager::OnPatchUserData);
}

void Activity7DayRewardManager::OnActivityOpen(ActivityData& activity) {
  AActivityBase::OnActivityOpen(activity);
  // CountLoginDay checks the state again when the timer fires, as the activity may have closed
  // during the delay.
  Timer::After(this, kCountDelay, [this] { CountLoginDay(); });
}

void Activity7DayRewardManager::OnChangeDay() {
  AActivityBase::OnChangeDay();
  CountLoginDay();
}

// Holds before the week starts as well, as it only asks that the activity is not over; IsAcOpen is
// stricter and needs the activity's own IsOpen.
bool Activity7DayRewardManager::CanCount() const {
  const ActivityData* activity = Activity();
  return RemoteConfigManager::Instance().Ac7DaysLoginOpen() && IsOpen() && activity && !activity->IsOver();
}

void Activity7DayRewardManager::CountLoginDay() {
  // Only within the week: a day before its first, as on a clock believed when put back before the week could begin,
  // is one that the record cannot hold.
  if (!CanCount() || !Activity()->IsOpen()) return;
  // A record of another date with count 2 becomes today's with 3, however many days lie between,
  // so the login days need not be consecutive. A record of today is left as it is, which makes
  // repeated calls harmless.
  const auto record = Record();
  const std::string today = TodayText();
  if (!record) {
    SaveData(LoginTotalDays, fmt::format("{0}|{1}", today, 1));
  } else if (record->date != today) {
    SaveData(LoginTotalDays, fmt::format("{0}|{1}", today, record->count + 1));
  }
  // Sent even when the count did not change, so listeners must cope with repeats.
  EventCenter::Send(LoginEventKeys::Event7DayLoginDaysChange);
}

int Activity7DayRewardManager::GetLoginDays() const {
  const auto record = Record();
  return record ? record->count : 0;
}

std::optional<Activity7DayRewardManager::LoginRecord> Activity7DayRewardManager::Record() const {
  return ReadRecord(GetData<std::string>(LoginTotalDays, ""), Activity(), ConvertKey(LoginTotalDays));
}

bool Activity7DayRewardManager::IsAcOpen() const {
  const ActivityData* activity = Activity();
  return RemoteConfigManager::Instance().Ac7DaysLoginOpen() && IsOpen() && activity && activity->IsOpen();
}

// The pointers belong to the activity's Details; use them at once and do not keep them.
std::vector<ActivityDetail*> Activity7DayRewardManager::GetCanClaimDetail() const {
  std::vector<ActivityDetail*> claimable;
  if (const ActivityData* activity = Activity())
    for (const auto& detail : activity->Details)
      if (detail->Status == RewardStatus::Claim) claimable.push_back(detail.get());
  return claimable;
}

// Without an activity there is nothing left to claim, so the answer is true.
bool Activity7DayRewardManager::AllRewarded() const {
  const ActivityData* activity = Activity();
  return !activity || activity->IsAllRewarded();
}

// Gathers the rewards of all claimable days into one list; no value, and not an empty list, means
// that nothing can be claimed.
std::optional<std::vector<Hint>> Activity7DayRewardManager::GetRewards() const {
  const auto claimable = GetCanClaimDetail();
  if (claimable.empty()) return std::nullopt;
  std::vector<Hint> sum;
  for (const ActivityDetail* detail : claimable)
    for (const RewardItem& item : detail->GetRewardInfo().AllRewards()) sum.push_back(item);
  return RewardUtil::ClassifyRewardsById(sum);
}

bool Activity7DayRewardManager::CanShowActivityPanel() const { return IsAcOpen() && !isPopShowed_ && CanClaimReward(); }

void Activity7DayRewardManager::ShowActivityPanel() {
  // Set before the lookups, so CanShowActivityPanel stops offering the panel even when none is
  // found below.
  isPopShowed_ = true;
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly) return;
  const auto panel = ViewManager()->GetPanelTypeByActivityId(nearly->ActivityId);
  if (!panel) return;
  // The cast gives null for a panel of another type, and then nothing is claimed automatically.
  if (auto* pop = dynamic_cast<Activity7DaysRewardPop*>(UI().ShowPanel(*panel))) pop->AutoGetRewards();
}

// Uploads the value read back from storage instead of the argument, so the server receives what
// was really saved.
void Activity7DayRewardManager::OnGetReward(int days) {
  SetRewardedDays(days);
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::Day7AcRewardDays,
                    UserDataTexts{{RewardDays, std::to_string(RewardedDays())}});
}

LocalData Activity7DayRewardManager::GetLocalData() {
  return {{RewardDays, {UserDataModule::Day7AcRewardDays, RewardedDays(), ValueReach{0, kDays}}}};
}

void Activity7DayRewardManager::OnPatchUserData(const EventObj& event) {
  const UserDataTexts* values = PatchedValues(event, UserDataModule::Day7AcRewardDays);
  if (!values) return;
  const auto value = values->find(RewardDays);
  if (value == values->end()) return;
  // Text that is not a number is logged and dropped, and the local count stays as it was.
  const auto days = Text::ParseInt(value->second);
  if (!days) return NewActivityManager::Log(fmt::format("patched claimed days \"{0}\" left out", value->second));
  SetRewardedDays(*days);
  OnRewardDayAmend(*days);
}

// CanCount also guarantees that Activity() is not null below.
void Activity7DayRewardManager::OnRewardDayAmend(int days) {
  if (!CanCount()) return;
  const ActivityData* activity = Activity();
  // Details are marked only when the patch covers them all: with 7 details, 7 marks each one and 5
  // marks none.
  if (days != static_cast<int>(activity->Details.size())) return;
  // Claimed on another device: marked, not granted again.
  for (const auto& detail : activity->Details) NewActivityManager::Instance().OnActivityDetailRewarded(*detail);
}
