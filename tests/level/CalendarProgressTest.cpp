/*
 * Checks how a count of suns maps to the fill of a bar whose boxes are not spaced in proportion to
 * their thresholds.
 */
#include <gtest/gtest.h>

#include "level/daily/CalendarPopProgress.h"

namespace {

TEST(CalendarProgressTest, TheBarStandsAtEachBoxItsThresholdReachesAndIsFullAtTheLast) {
  const std::vector<int> thresholds{20, 40, 80, 160};
  struct Case {
    int count;
    float fill;
  };
  // Between boxes the fill is linear: 60 is halfway from 40 to 80, so 0.45 + 0.27 / 2 = 0.585.
  for (const auto& [count, fill] : {Case{-5, 0}, Case{0, 0}, Case{10, 0.1f}, Case{20, 0.2f}, Case{40, 0.45f},
                                    Case{60, 0.585f}, Case{80, 0.72f}, Case{160, 1}, Case{999, 1}}) {
    EXPECT_NEAR(CalendarPopProgress::GetOptimizeTargetProgressValue(count, thresholds), fill, 1e-4) << count;
  }
  EXPECT_EQ(CalendarPopProgress::GetOptimizeTargetProgressValue(5, {}), 0) << "no boxes, no fill";
  EXPECT_NEAR(CalendarPopProgress::GetOptimizeTargetProgressValue(45, thresholds), 0.45f + 0.27f * 5 / 40, 1e-4)
      << "45 suns stand just past the second box";
}

}  // namespace
