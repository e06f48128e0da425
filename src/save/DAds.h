#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// How often one thing happened to the ads of one format, today and since installation.
class AdCounter : SaveRecord {
 public:
  /// The keys are FORMAT_last_STEP_time, FORMAT_today_STEP_times and FORMAT_total_STEP_times.
  AdCounter(std::string_view format, std::string_view step);

  /// Counts one more, today and in total.
  void Increment();

  /// 0 when the latest update was on another day.
  int Today() const;
  /// The first write of a day stores 1, whatever `count` is.
  void SetToday(int count);
  STORED_VALUE(int, Total, totalKey_);
  /// Unix seconds of the latest update of the today count.
  STORED_VALUE(int, LastTime, lastTimeKey_);

 private:
  std::string lastTimeKey_;
  std::string todayKey_;
  std::string totalKey_;
};

/// The latest eCPM values of one ad format, with their mean.
class EcpmHistory : SaveRecord {
 public:
  static constexpr size_t EcpmHistoryMaxLen = 100;

  explicit EcpmHistory(std::string key);

  void Record(float ecpm);
  /// -1 while the history is empty.
  float Average();
  /// Up to `count` values, newest first.
  std::vector<float> Recent(int count) const;
  /// Replaces the history by `values`, oldest first.
  void Assign(const std::vector<float>& values);

 private:
  std::vector<float> Values() const { return Read<std::vector<float>>(key_); }

  std::string key_;
  float average_ = -1;
};

/// What has happened to the player's ads, e.g. `DAds::Instance().InterShow.Today()`.
class DAds : public Singleton<DAds> {
 public:
  AdCounter InterLoad{"inter", "load"};
  AdCounter InterLoadSuccess{"inter", "load_success"};
  AdCounter InterLoadFailed{"inter", "load_failed"};
  AdCounter InterWillShow{"inter", "will_show"};
  AdCounter InterShow{"inter", "show"};
  AdCounter InterClick{"inter", "click"};

  AdCounter RewardLoad{"reward", "load"};
  AdCounter RewardLoadSuccess{"reward", "load_success"};
  AdCounter RewardLoadFailed{"reward", "load_failed"};
  AdCounter RewardWillShow{"reward", "will_show"};
  AdCounter RewardShow{"reward", "show"};
  AdCounter RewardClick{"reward", "click"};

  AdCounter BannerLoadFailed{"banner", "load_failed"};
  AdCounter BannerShow{"banner", "show"};
  AdCounter BannerClick{"banner", "click"};

  EcpmHistory InterEcpm{"inter_ecpm_history"};
  EcpmHistory RewardEcpm{"reward_ecpm_history"};

  void RecordWaterfallInterEcpm(float ecpm) { InterEcpm.Record(ecpm); }
  void RecordWaterfallRewardEcpm(float ecpm) { RewardEcpm.Record(ecpm); }
  float AvgInterEcpm() { return InterEcpm.Average(); }
  float AvgRewardEcpm() { return RewardEcpm.Average(); }
  std::vector<float> RecentInterEcpmInfo(int count) const { return InterEcpm.Recent(count); }
  std::vector<float> RecentRewardEcpmInfo(int count) const { return RewardEcpm.Recent(count); }
};
