/*
 * Decides whether enough time has passed since the last interstitial closed, with the strategy
 * choosing between two remote intervals. Events feed the decision: closed interstitials set the
 * start of the interval, and rewarded ads raise the day's count and add to the list of times. The
 * counts and the strategy 3 flag are stored and roll over at a day change, noticed either at
 * start-up or by the timer while the game runs.
 */
#include "ads/policies/IntersDisplayStrategy.h"

#include "ads/AdTypes.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "platform/Clock.h"

namespace {

/// Rewarded ads that follow each other within so many seconds count as one.
constexpr int MinIntervalAdjacentReward = 30;

}  // namespace

IntersDisplayStrategy::IntersDisplayStrategy() : ADataPersistance("IntersDisplayStrategy") {
  CheckChangeDay();
  EventCenter::AddListener(AdEevnt::RewardAdStartShow, this, &IntersDisplayStrategy::OnRewardDidShow);
  EventCenter::AddListener(AdEevnt::InterstitalClosed, this, [this] { SetLastShowIntersTime(Clock::UnixSeconds()); });
  TimerManager::Instance().AddCrossNatureDayListener(this, "IntersDisplayStrategyChangeDay", [this] { OnChangeDay(); });
}

// Not a pure query: under strategy 3 it can set the flag for the rest of the day.
bool IntersDisplayStrategy::CanShowIntersAd(int topLevel) {
  const auto& config = QvConfigManager::Instance();
  const int strategy = config.IntersDisplayStrategy();
  const int interval = UsesChangedInterval(strategy, topLevel) ? config.IntersAdIntervalTimeChange()
                                                               : config.IntersAdIntervalTimeDefault();
  const int64_t passed = Clock::UnixSeconds() - LastShowIntersTime();
  Logging::Debug("IntersStrate:strategy {}, {} of {} seconds passed", strategy, passed, interval);
  return passed >= interval;
}

bool IntersDisplayStrategy::UsesChangedInterval(int strategy, int topLevel) {
  const auto& config = QvConfigManager::Instance();
  switch (strategy) {
    case 1:
      return topLevel > config.IntersAdChangeLevel();
    case 2:
      // The stored default of -1 means that no earlier day is known, and does not count as a day
      // without rewarded ads. With a limit of 3, the fourth counted ad today brings the changed
      // interval.
      return LastDayShowRewardAdCount() == 0 || TodayShowRewardAdCount() > config.IntersChangeDailyRewardCount();
    case 3:
      // Once found, the burst holds until OnChangeDay clears the flag, also after a restart, which
      // empties the list of times but not the stored flag.
      if (!TodayTriggerStrategy3() && HasRewardBurst()) SetTodayTriggerStrategy3(true);
      return TodayTriggerStrategy3();
    default:
      return false;
  }
}

// Slides a window of `count` ads over the times. With a count of 3 and a limit of 300, ads at 0,
// 100 and 250 seconds span 250 and qualify. A count of 1 always spans 0, so it never does.
bool IntersDisplayStrategy::HasRewardBurst() const {
  const auto& config = QvConfigManager::Instance();
  const int count = config.IntersChangeLimtRewardCount();
  if (count < 1) return false;
  for (size_t first = 0, last = count - 1; last < rewardShowTime_.size(); ++first, ++last) {
    const int64_t span = rewardShowTime_[last] - rewardShowTime_[first];
    if (span >= 1 && span < config.IntersChangeLimitTime()) return true;
  }
  return false;
}

void IntersDisplayStrategy::OnRewardDidShow() {
  const int64_t now = Clock::UnixSeconds();
  // Measured from the last counted ad, as a skipped one does not move the time. Of ads at 0, 20
  // and 40 seconds, the first and third count.
  if (now - LastShowRewardAdTime() <= MinIntervalAdjacentReward) return;
  SetTodayShowRewardAdCount(TodayShowRewardAdCount() + 1);
  SetLastShowRewardAdTime(now);
  Logging::Debug("IntersStrate:rewarded ads today: {}", TodayShowRewardAdCount());
  rewardShowTime_.push_back(now);
}

void IntersDisplayStrategy::CheckChangeDay() {
  const int64_t now = Clock::UnixSeconds();
  // A negative time marks the first launch, which has no day to roll. An absence of several days
  // rolls once, so the "last day" is then the last one recorded, not yesterday.
  if (LastInitTime() >= 0 && Dates::DaysBetween(LastInitTime(), now) > 0) OnChangeDay();
  SetLastInitTime(now);
}

void IntersDisplayStrategy::OnChangeDay() {
  // Must come before the reset below, or the finished day's count would be lost.
  SetLastDayShowRewardAdCount(TodayShowRewardAdCount());
  SetTodayShowRewardAdCount(0);
  SetTodayTriggerStrategy3(false);
  // Or a restart on this day would roll the counts once more.
  SetLastInitTime(Clock::UnixSeconds());
}
