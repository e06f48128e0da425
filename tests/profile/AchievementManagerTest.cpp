/*
 * Checks that achievements follow the contents of the bag, with four rows added to the real
 * tables. The rows of one type form a ladder: Current is the first step not reached,
 * CurrentFinished the last one reached before it, and both move as items come and go. The fixture
 * fills the tables first, then starts the bag and the achievements, which are singletons.
 */
#include "profile/profile/AchievementManager.h"

#include <gmock/gmock.h>

#include "config/ItemId.h"
#include "economy/bag/BagManager.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

class AchievementTest : public Test {
 protected:
  void SetUp() override {
    LoadRealTables();
    // "item:30101_2" asks for two of item 30101. The third step asks for less than the two before
    // it, and 9004 continues the ids in another ladder.
    AddRows("achievement", R"([{"id": 9001, "type": 7, "conditions": "item:30101_2"},
                               {"id": 9002, "type": 7, "conditions": "item:30101_5"},
                               {"id": 9003, "type": 7, "conditions": "item:30101_1"},
                               {"id": 9004, "type": 8, "conditions": "item:30101_0"}])");
    bag_.Init();
    achievements_.Init();
  }

  // The type must have rows, since an unknown one gives a null info. 0 means that there is no such
  // step.
  int CurrentId(int type) const {
    const AchievementData* step = achievements_.GetAchievementInfo(type)->Current;
    return step ? step->Config.id : 0;
  }
  int FinishedId(int type) const {
    const AchievementData* step = achievements_.GetAchievementInfo(type)->CurrentFinished;
    return step ? step->Config.id : 0;
  }

  BagManager& bag_ = BagManager::Instance();
  AchievementManager& achievements_ = AchievementManager::Instance();
};

TEST_F(AchievementTest, TheLadderFollowsTheBagAndStopsAtTheFirstStepNotReached) {
  EXPECT_EQ(FinishedId(8), 9004);  // a target of 0 is reached from the start
  EXPECT_EQ(CurrentId(8), 0);
  EXPECT_EQ(CurrentId(7), 9001);
  EXPECT_EQ(FinishedId(7), 0);

  bag_.AddItem(ItemId::Magnifier, 1, true);  // reaches the third step only, which does not count
  EXPECT_EQ(CurrentId(7), 9001);
  bag_.AddItem(ItemId::Magnifier, 1, true);
  EXPECT_EQ(CurrentId(7), 9002);
  EXPECT_EQ(FinishedId(7), 9001);
  // Five in all reach the second step, and the third, which needs one, counts along with it.
  bag_.AddItem(ItemId::Magnifier, 3, true);
  EXPECT_EQ(CurrentId(7), 0);
  EXPECT_EQ(FinishedId(7), 9003);
  bag_.CostItem(ItemId::Magnifier, 2, true, true);  // 3 left
  EXPECT_EQ(CurrentId(7), 9002);
  EXPECT_EQ(FinishedId(7), 9001);
  EXPECT_EQ(achievements_.GetAchievementInfo(1234), nullptr);
}

TEST_F(AchievementTest, TheRangeEndsBeforeTheNextStepOfItsLadder) {
  const auto range = [&](int type, int id) {
    return achievements_.GetAchievementDurationString(achievements_.GetAchievementInfo(type)->GetAchievementData(id));
  };
  // A range ends one below the next step's target: 2 and 5 give "2-4". A next target of 1 gives
  // "5-0", as the order of targets is not checked.
  EXPECT_EQ(range(7, 9001), "2-4");
  EXPECT_EQ(range(7, 9002), "5-0");
  EXPECT_EQ(range(7, 9003), "1+");  // the next id is another ladder's
  EXPECT_EQ(range(8, 9004), "0+");
  EXPECT_EQ(achievements_.GetAchievementDurationString(nullptr), "");

  const AchievementInfo& titles = *achievements_.GetAchievementInfo(AchievementType::Title);
  ASSERT_FALSE(titles.Achievements.empty());
  EXPECT_EQ(titles.Achievements.front()->Config.conditions, "item:3_0");
  // The same object, not an equal one: CurrentFinished points to a step that the ladder holds.
  EXPECT_EQ(titles.CurrentFinished, titles.Achievements.front().get());
  EXPECT_EQ(achievements_.GetAchievementDurationString(titles.Achievements.back().get()).back(), '+');
}

}  // namespace
