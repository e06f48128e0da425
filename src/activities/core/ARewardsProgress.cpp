/*
 * Converts a value into a bar's fill when the steps stand at designed, uneven places. It finds the
 * two thresholds around the value and interpolates between their markers, in the same length unit
 * as the container.
 */
#include "activities/core/ARewardsProgress.h"

#include <algorithm>

float ARewardsProgress::mContainerSize() const {
  if (!mRewardsCon) return 0;
  return mVertical ? mRewardsCon->Size().y : mRewardsCon->Size().x;
}

float ARewardsProgress::MarkerPosition(int index, int count) const {
  if (index < static_cast<int>(mRewardsPosArr.size())) return mRewardsPosArr[index];
  // Evenly spaced, with the last marker at the end: index 3 of 5 on a length of 500 stands at 400.
  return count > 0 ? static_cast<float>(index + 1) * mContainerSize() / static_cast<float>(count) : 0;
}

float ARewardsProgress::GetOptimizeTargetProgressValue(int curValue) const {
  const std::vector<int> thresholds = GetProgressArr();
  const float size = mContainerSize();
  if (thresholds.empty() || mRewardsPosArr.empty() || size <= 0) return 0;
  const int last = static_cast<int>(thresholds.size()) - 1;
  // A value past the last threshold finds no match and stays in the last segment, where its
  // fraction exceeds 1.
  int k = last;
  for (int i = 0; i <= last; ++i) {
    if (thresholds[i] >= curValue) {
      k = i;
      break;
    }
  }
  const int j = std::max(k - 1, 0);
  // A design with fewer places than steps: the missing ones stand at the last place.
  const auto place = [this](int index) {
    return mRewardsPosArr[std::min<std::size_t>(index, mRewardsPosArr.size() - 1)];
  };
  float base = 0, span = 0, numerator = 0, denominator = 0;
  if (k == 0) {
    span = place(0);
    numerator = static_cast<float>(curValue);
    denominator = static_cast<float>(thresholds[0]);
  } else {
    // With places 100, 200, 400 on a length of 400 and thresholds 10, 20, 40, the value 15 gives k
    // = 1: base 0.25, span 100, fraction 0.5, so a fill of 0.375.
    base = place(j) / size;
    span = place(k) - place(j);
    numerator = static_cast<float>(curValue - thresholds[j]);
    denominator = static_cast<float>(thresholds[k] - thresholds[j]);
  }
  // What lies between the last place and the container's end, so that the last threshold fills the
  // bar to exactly 1 even if its marker stands short of the end.
  const float tail = k >= static_cast<int>(mRewardsPosArr.size()) - 1 ? size - place(k) : 0;
  // A first threshold of 0, or two equal last ones, would divide by zero.
  const float fraction = denominator != 0 ? numerator / denominator : 0;
  return base + (span * fraction + tail) / size;
}
