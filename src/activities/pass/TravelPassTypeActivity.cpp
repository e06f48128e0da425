/*
 * Keeps the travel pass's saved state in step with its activity, whether a run closes while the
 * game is on or while it was away. Both closes first note the run's points and purchase in a short
 * saved list, then clear what the run kept. An opening looks for its own start time in that list
 * and gives points and token back. The automatic payout is cut down to gifts for a buyer. Score
 * and dates live in the activity's data, the ladder's marks in DTravelPass, the token in the bag.
 */
#include "activities/pass/TravelPassTypeActivity.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassIds.h"
#include "activities/pass/TravelPassManager.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "save/CheckedNumber.h"

namespace {

// True when at least one reward of the detail is a gift item. An id without a row in the item
// table counts as no gift, and so does an empty reward list.
bool HoldsGift(const ActivityDetail& detail) {
  return std::ranges::any_of(detail.GetRewardInfo().AllRewards(), [](const RewardItem& reward) {
    const auto* item = DataItem::Get(reward.Id);
    return item && item->type == EnumItemType::GIFT;
  });
}

}  // namespace

void TravelPassTypeActivity::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  // The flag is unset at the first registration, which clears what was stored. It is written after
  // the reset, so the next start leaves the run alone.
  if (!GetData<bool>(UpgradePass1Key, false)) {
    ResetLocalData();
    SaveData(UpgradePass1Key, true);
  }
  TravelPassManager::Instance().InitActivity();
}

void TravelPassTypeActivity::OnActivityNatureClosed(ActivityData& activity, int times) {
  AActivityBase::OnActivityNatureClosed(activity, times);
  // The note must come before the reset: it reads the score and the token, which ResetLocalData
  // sets to 0 and removes.
  KeepClosedRun(std::get<0>(activity.GetActivityDurTimeByTimes(times)));
  ResetLocalData();
  TravelPassTool::Log(fmt::format("closed while away: {0}", activity.ActivityId));
}

void TravelPassTypeActivity::OnActivityOpen(ActivityData& activity) {
  AActivityBase::OnActivityOpen(activity);
  RestoreClosedRun(activity);
  TravelPassTool::Log(
      fmt::format("open {0}: {1} to {2}", activity.ActivityId, activity.StartTime(), activity.CloseTime()));
}

void TravelPassTypeActivity::OnActivityDetailRewarded(ActivityDetail& detail) {
  AActivityBase::OnActivityDetailRewarded(detail);
  TravelPassTool::Log(fmt::format("rewarded {0}", detail.DetailId));
}

void TravelPassTypeActivity::OnActivityClose(ActivityData& activity) {
  AActivityBase::OnActivityClose(activity);
  TravelPassTool::Log(fmt::format("close {0}", activity.ActivityId));
  KeepClosedRun(activity.DurStartTime());
  ResetLocalData();
  // Sent last, so a screen that closes on it finds the run already cleared.
  EventCenter::Send(TravelPassEvent::ActivityClose);
}

bool TravelPassTypeActivity::IsOpen() const { return TravelPassManager::Switch() && AActivityBase::IsOpen(); }

void TravelPassTypeActivity::AfterActivityConfigOverrideSuccess() { TravelPassManager::Instance().InitRewardStages(); }

bool TravelPassTypeActivity::IsAcRunning() const {
  const ActivityData* nearly = GetNearlyActivity();
  return IsOpen() && nearly && nearly->IsRunning();
}

DateTime TravelPassTypeActivity::ShowDateTime() const {
  const std::string text = GetData<std::string>(ShowDateTimeKey, DateTime().ToString());
  const auto shown = DateTime::Parse(text);
  // It was written at a time the activities used, so one later than any they have used is damage. A clock that ran
  // ahead and was set right again leaves it later than now, and that is no damage.
  const DateTime highest = Tools::UnixTimeStampToDateTime(static_cast<double>(ActivityClock::HighestSeen()));
  if (shown && *shown > std::max(highest, ActivityClock::NowTime())) {
    CheckedNumber::LogOutOfRange(ConvertKey(ShowDateTimeKey), text);
    return DateTime();
  }
  return shown.value_or(DateTime());
}

void TravelPassTypeActivity::SetShowDateTime(DateTime time) { SaveData(ShowDateTimeKey, time.ToString()); }

void TravelPassTypeActivity::ResetLocalData() {
  auto& saved = DTravelPass::Instance();
  saved.SetLastSlideIdx(0);
  saved.SetLastGetLockStageIdx(0);
  saved.SetLastStageAnimShowed(false);
  SetShowDateTime(DateTime());
  SetScore(0);
  SetClickedActive(false);
  EventCenter::Send(TravelPassEventKeys::EventTravelPassScoreChange);
  BagManager::Instance().ClearItem(ItemId::TravelPassToken, true);
}

std::vector<TravelPassClosedRun> TravelPassTypeActivity::ClosedRuns() const {
  auto runs = GetData<std::vector<TravelPassClosedRun>>(ClosedRunsKey, {});
  const std::string key = ConvertKey(ClosedRunsKey);
  // One entry with a start or score out of range empties the whole list, not only itself.
  const bool sound = std::ranges::all_of(runs, [&](const TravelPassClosedRun& run) {
    return CheckedNumber::InRange(run.Start, key, 0, CheckedNumber::kLatestTime).has_value() &&
           CheckedNumber::InRange(run.Score, key, 0, kMostScore).has_value();
  });
  if (!sound) runs.clear();
  return runs;
}

void TravelPassTypeActivity::KeepClosedRun(int64_t start) {
  auto runs = ClosedRuns();
  // A run that closes twice keeps one entry, the later one, so the search by Start in
  // RestoreClosedRun has a single match.
  std::erase_if(runs, [start](const TravelPassClosedRun& run) { return run.Start == start; });
  runs.push_back({start, Score(), TravelPassManager::Instance().IsPurchaseAnyWay()});
  // The oldest notes stand at the front: a ninth entry drops the first and leaves eight.
  if (runs.size() > kClosedRunsKept) runs.erase(runs.begin(), runs.end() - kClosedRunsKept);
  SaveData(ClosedRunsKey, runs);
}

void TravelPassTypeActivity::RestoreClosedRun(const ActivityData& activity) {
  const auto runs = ClosedRuns();
  const auto run = std::ranges::find(runs, activity.DurStartTime(), &TravelPassClosedRun::Start);
  if (run == runs.end()) return;
  // Points are only raised, so a run that already has more than its note keeps them.
  if (run->Score > Score()) {
    SetScore(run->Score);
    EventCenter::Send(TravelPassEventKeys::EventTravelPassScoreChange);
  }
  auto& pass = TravelPassManager::Instance();
  if (run->Bought && !pass.IsPurchase()) {
    BagManager::Instance().AddOverdueItem(ItemId::TravelPassToken, 1, activity.CloseTime(), true, "travel_pass_run");
  }
  TravelPassTool::Log(
      fmt::format("run of {0} comes again: score {1}, bought {2}", run->Start, run->Score, run->Bought));
}

void TravelPassTypeActivity::AutoRewardFilter(std::vector<ActivityDetail*>& details) {
  // Without the pass nothing is paid out; an owner gets the details that hold a gift, and the
  // others are dropped.
  if (!TravelPassManager::Instance().IsPurchaseAnyWay()) {
    details.clear();
    return;
  }
  std::erase_if(details, [](const ActivityDetail* detail) { return !HoldsGift(*detail); });
}
