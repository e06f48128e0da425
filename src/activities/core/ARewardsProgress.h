#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// The base of a bar that fills towards a row of reward steps set at designed places along it, not evenly: the fill
/// reaches each step's marker exactly when the value reaches that step's threshold, and the container's end at the
/// last.
///
/// A subclass stores the thresholds, rising, that GetProgressArr answers, places one marker per step with
/// MarkerPosition, and sets its fill to GetOptimizeTargetProgressValue of the current value.
class ARewardsProgress : public Node {
 public:
  /// The container's length along the bar: its height when vertical, else its width; 0 without one.
  float mContainerSize() const;
  Node* RewardsCon() const { return mRewardsCon; }
  const std::vector<float>& RewardsPosArr() const { return mRewardsPosArr; }

  virtual std::vector<int> GetProgressArr() const = 0;
  /// The fill fraction for a value. Past the last threshold it keeps growing past 1.
  float GetOptimizeTargetProgressValue(int curValue) const;
  /// Where marker `index` of `count` goes along the container: its designed place, or evenly spaced past those.
  float MarkerPosition(int index, int count) const;

 protected:
  bool mVertical = false;
  Node* mRewardsCon = nullptr;
  std::vector<float> mRewardsPosArr;
};
