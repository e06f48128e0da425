#pragma once

#include <cstdint>
#include <vector>

#include "platform/Owner.h"
#include "save/ADataPersistance.h"

/// Keeps interstitials apart. A remotely chosen strategy picks the default interval or the changed, shorter one: never
/// (0), past a level (1), by the day's rewarded ads (2), or after a burst of rewarded ads (3).
class IntersDisplayStrategy : public platform::Owner, ADataPersistance {
 public:
  IntersDisplayStrategy();

  /// Whether the interval has passed since the last interstitial was closed.
  bool CanShowIntersAd(int topLevel);

 private:
  STORED_VALUE(int64_t, LastInitTime, "DLastInitTime", -1);
  STORED_VALUE(int64_t, LastShowIntersTime, "DLastShowIntersTime");
  STORED_VALUE(int, LastDayShowRewardAdCount, "DLastDayShowRewardAdCount", -1);
  STORED_VALUE(int, TodayShowRewardAdCount, "DTodayShowRewardAdCount");
  STORED_VALUE(int64_t, LastShowRewardAdTime, "DLastShowRewardAdTime");
  STORED_VALUE(bool, TodayTriggerStrategy3, "DTodayTriggerStrategy3");

  bool UsesChangedInterval(int strategy, int topLevel);
  bool HasRewardBurst() const;
  void OnRewardDidShow();
  void CheckChangeDay();
  void OnChangeDay();

  /// Unix seconds of this launch's counted rewarded ads, oldest first.
  std::vector<int64_t> rewardShowTime_;
};
