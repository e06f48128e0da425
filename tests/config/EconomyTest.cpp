/*
 * Sums the shipped postcard rewards per hundred levels and requires one hint's worth every 2 to 6
 * levels, that is 17 to 50 per hundred.
 */
#include <gtest/gtest.h>

#include "config/GameSettingManager.h"
#include "config/tables/JourneyTables.h"
#include "support/RealTables.h"

namespace {

// Postcards alone must do: no bonus words, ads, activities or remote values are counted.
TEST(Economy, APlayerWhoNeverPaysEarnsAHintEveryFewLevels) {
  constexpr int kCoin = 1;
  constexpr int kStretch = 100;
  constexpr int kUnservedHintPrice = 120;
  LoadRealTables();
  const auto& settings = GameSettingManager::Instance();
  // A double, so that 60 coins at a price of 120 count as half a hint.
  const double price = std::max(kUnservedHintPrice, settings.HintCost(HINT_BTN_TYPE::HINT_1));

  std::map<int, double> hintsOfStretch;
  for (const DataFootp_Postcard* card : DataFootp_Postcard::GetList()) {
    for (const Hint& reward : card->Rewards()) {
      // Subtracting 1 keeps level 100 in the first stretch and starts the second at 101.
      hintsOfStretch[(card->level - 1) / kStretch] += reward.Id == kCoin ? reward.Num / price : reward.Num;
    }
  }
  ASSERT_EQ(hintsOfStretch.size(), 10u);
  for (const auto& [stretch, hints] : hintsOfStretch) {
    EXPECT_LE(kStretch / hints, 6) << "from level " << stretch * kStretch + 1;
    EXPECT_GE(kStretch / hints, 2) << "from level " << stretch * kStretch + 1;
  }
}

}  // namespace
