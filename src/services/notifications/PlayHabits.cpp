#include "services/notifications/PlayHabits.h"

#include <algorithm>
#include <array>

namespace {

/// A clip is scored with those that follow it, so many in all.
constexpr int PickTimeRangeClips = 15;
/// So many clips on each side of a chosen one are ruled out.
constexpr int PickTimeIntervalClips = 40;

int Wrapped(int clip) { return (clip + PlayHabits::kClipCount) % PlayHabits::kClipCount; }

}  // namespace

PlayHabits::PlayHabits(std::vector<int> counters) : counters_(std::move(counters)) { counters_.resize(kClipCount); }

void PlayHabits::Count(int first, int last) {
  for (int clip = std::max(first, 0); clip <= std::min(last, kClipCount - 1); ++clip) ++counters_[clip];
}

std::vector<int64_t> PlayHabits::BusiestTimes(int count) const {
  std::array<int64_t, kClipCount> scores{};
  for (int clip = 0; clip < kClipCount; ++clip) {
    if (counters_[clip] == 0) continue;
    for (int step = 0; step < PickTimeRangeClips; ++step) scores[clip] += counters_[Wrapped(clip + step)];
  }
  std::vector<int64_t> times;
  while (std::ssize(times) < count) {
    const int best = static_cast<int>(std::ranges::max_element(scores) - scores.begin());
    if (scores[best] <= 0) break;
    for (int step = -PickTimeIntervalClips; step < PickTimeIntervalClips; ++step) scores[Wrapped(best + step)] = 0;
    times.push_back(int64_t{best} * ClipTimeInterval);
  }
  std::ranges::sort(times);
  return times;
}
