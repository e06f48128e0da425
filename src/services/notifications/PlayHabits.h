#pragma once

#include <cstdint>
#include <vector>

/// When in the day the player plays: the day is cut into clips of six minutes, and each counts the days it was played
/// in.
class PlayHabits {
 public:
  static constexpr int ClipTimeInterval = 360;
  static constexpr int kClipCount = 240;

  /// Takes stored counters, of whatever length.
  explicit PlayHabits(std::vector<int> counters);

  /// The clip that holds a time of day, in seconds since midnight.
  static int ClipOf(int64_t secondsOfDay) { return static_cast<int>(secondsOfDay / ClipTimeInterval); }

  /// Counts the clips from `first` to `last`, as far as the day has them.
  void Count(int first, int last);
  const std::vector<int>& Counters() const { return counters_; }
  /// The starts of the busiest windows, at most `count` and well apart, in seconds since midnight and in order.
  std::vector<int64_t> BusiestTimes(int count) const;

 private:
  std::vector<int> counters_;
};
