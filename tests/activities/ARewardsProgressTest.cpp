#include <gmock/gmock.h>

#include "activities/core/ARewardsProgress.h"

using namespace testing;

namespace {

class Bar : public ARewardsProgress {
 public:
  Bar(std::vector<int> thresholds, std::vector<float> places, float size, bool vertical = false)
      : thresholds_(std::move(thresholds)) {
    mRewardsPosArr = std::move(places);
    mVertical = vertical;
    mRewardsCon = &Add("rewards");
    mRewardsCon->SetSize(vertical ? Vec2{10, size} : Vec2{size, 10});
  }
  std::vector<int> GetProgressArr() const override { return thresholds_; }

 private:
  std::vector<int> thresholds_;
};

TEST(ARewardsProgressTest, TheFillReachesEachMarkerAtItsThresholdAndTheEndAtTheLast) {
  const Bar bar({5, 10, 20}, {100, 300, 500}, 600);
  for (const auto& [value, fill] :
       {std::pair{0, 0.0f}, {7, 0.3f}, {10, 0.5f}, {11, 0.7f}, {15, 0.8333f}, {20, 1.0f}, {25, 1.1667f}}) {
    EXPECT_NEAR(bar.GetOptimizeTargetProgressValue(value), fill, 1e-3) << value;
  }
  // One step: the tail always counts. Upright: the height is the length.
  EXPECT_NEAR(Bar({4}, {100}, 400).GetOptimizeTargetProgressValue(2), 0.875f, 1e-4);
  EXPECT_NEAR(Bar({4}, {100}, 400, /*vertical=*/true).GetOptimizeTargetProgressValue(2), 0.875f, 1e-4);
}

TEST(ARewardsProgressTest, DesignsThatDoNotFitGiveAFillRatherThanAFault) {
  EXPECT_EQ(Bar({5, 10}, {100, 300}, 0).GetOptimizeTargetProgressValue(7), 0);
  EXPECT_EQ(Bar({}, {100}, 600).GetOptimizeTargetProgressValue(7), 0);
  // Equal thresholds leave that interval's share at 0.
  EXPECT_NEAR(Bar({5, 5}, {100, 300}, 600).GetOptimizeTargetProgressValue(6), 400.0f / 600, 1e-4);
  // Fewer places than steps: the missing ones stand at the last, and markers past them are spaced evenly.
  const Bar short_({5, 10, 20}, {100}, 600);
  EXPECT_NEAR(short_.GetOptimizeTargetProgressValue(20), 1.0f, 1e-4);
  EXPECT_EQ(short_.MarkerPosition(0, 3), 100);
  EXPECT_EQ(short_.MarkerPosition(2, 3), 600);
}

}  // namespace
