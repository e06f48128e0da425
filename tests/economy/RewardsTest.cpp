/*
 * Checks how reward rules and gifts turn into a list of Hints and how that list reaches the bag. A
 * rule or gift is first drawn, then passed through modifiers, and drawing alone grants nothing;
 * putting rewards in the bag is a separate step. The tests add their own small tables, and the
 * draws come from a seeded generator so that they repeat.
 */
#include <gmock/gmock.h>

#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/GiftOpenManager.h"
#include "economy/bag/GiftRewardItem.h"
#include "economy/bag/RewardInfo.h"
#include "economy/rewards/OpenGiftBoxItemVisual.h"
#include "economy/rewards/RewardArrivals.h"
#include "platform/Random.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

class RewardsTest : public Test {
 protected:
  void SetUp() override {
    // Fixes the sequence of draws, so the count by weight below comes out the same on each run.
    Random::Seed(1);
    AddRows("item", R"([{"id": 60, "type": 6, "gift_id": 1}])");
    // Each string is one pool, and a pool lists gift items as id|weight. Group 2 can give only
    // item 13 from its second pool, as 12 has weight 0 and "x" cannot be read. Group 3 names the
    // absent item 99 and item 14 of another type.
    AddRows("gift_group", R"([{"id": 1, "group": ["11"]}, {"id": 2, "group": ["11", "12|0,13|5,x"]},
                              {"id": 3, "group": ["99", "14", "11"]}])");
    AddRows("gift_item", R"([{"id": 11, "type": 1, "group": ["4|1"]}, {"id": 12, "type": 1, "group": ["1|12"]},
                             {"id": 13, "type": 1, "group": ["1|13"]}, {"id": 14, "type": 2, "group": ["1|14"]}])");
  }

  BagManager& bag_ = BagManager::Instance();
  GiftOpenManager& gifts_ = GiftOpenManager::Instance();
};

TEST_F(RewardsTest, ARuleGivesItsFixedRewardsAndOneByWeightOnceItsConditionsHold) {
  struct Unmet : ICondition {
    bool IsReached() const override { return false; }
  };
  // An entry is id|count|weight. Those without a weight are always given, and a missing count
  // reads as 0, as for item 7. The weighted ones compete for one place at the end.
  const RewardInfo rule(RewardUtil::ParseRewardItems("30101|1|1;1|100;30103|1|3;7"), {std::make_shared<Unmet>()});
  EXPECT_FALSE(rule.GetRewards(false));
  int rockets = 0;
  for (int draw = 0; draw < 1000; ++draw) {
    const auto rewards = *rule.GetRewards(true);
    ASSERT_THAT(rewards, ElementsAre(Hint{1, 100}, Hint{7, 0}, _));
    rockets += rewards.back().Id == ItemId::Rocket;
  }
  // Weights 1 and 3 give Rocket three draws in four, 750 of 1000. The margin of 50 is more than
  // three standard deviations.
  EXPECT_NEAR(rockets, 750, 50);
}

TEST_F(RewardsTest, AGiftDrawsFromEachOfItsPoolsThroughTheModifiers) {
  struct DoubleCoins : IGiftOpenModifier {
    bool NeedModify(int, const std::vector<Hint>& rewards) override { return rewards[0].Id == ItemId::Coin; }
    void Modify(std::vector<Hint>& rewards) override { rewards[0].Num *= 2; }
  };
  gifts_.AddModifier(std::make_unique<DoubleCoins>());
  // The modifier looks only at the first reward, yet the coins of the second pool are doubled from
  // 13 to 26, so it is asked pool by pool.
  EXPECT_THAT(gifts_.OpenGift(2), Optional(ElementsAre(Hint{4, 1}, Hint{1, 26})));
  EXPECT_EQ(gifts_.GetGiftOpenCount(2), 2);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 0);
  EXPECT_FALSE(gifts_.OpenGift(404));

  LogCapture log;
  EXPECT_THAT(gifts_.OpenGift(3), Optional(ElementsAre(Hint{4, 1})));
  // One error for the absent item 99 and one for item 14; the remaining pool still pays.
  EXPECT_THAT(log.Errors(), SizeIs(2));
}

TEST_F(RewardsTest, GiftsInTheBagAreOpenedInTheirPlace) {
  const std::vector<Hint> rewards = {{1, 10}, {60, 2}, {1, 5}};
  const auto open = [&] { return RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(rewards, true, true, {}, "test"); };
  RewardUtil::AddRewardsToBag(rewards, true, 0, "test");
  // Item 60 came twice and each copy opens into one diamond, at the spot where the gift stood in
  // the list.
  EXPECT_THAT(open(), ElementsAre(Hint{1, 10}, Hint{4, 1}, Hint{4, 1}, Hint{1, 5}));
  EXPECT_THAT(open(), ElementsAre(Hint{1, 10}, Hint{1, 5})) << "the gifts are spent";
  // The coins were added once by AddRewardsToBag; opening adds only what was in the gifts.
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 15);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Diamond), 2);
}

TEST_F(RewardsTest, AFakerRewardIsNeverGranted) {
  RewardUtil::AddRewardsToBag({FakerHintType::GetFakerHint(FakerHintType::FootPrintCard, 1), {1, 10}}, true, 0, "test");
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 10);
}

TEST(RewardArrivals, CountersRefreshAtEveryLandingAndTheCountdownLightsUpOnceAFlight) {
  std::string heard;
  EventCenter::AddListener(EventKeys::EventAssetsCoinNumChange, nullptr, [&] { heard += "c"; });
  EventCenter::AddListener(EventKeys::EeventUserDiamondChange, nullptr, [&] { heard += "d"; });
  EventCenter::AddListener(ActivityCountDownEvent::PlayArrvieEffect, nullptr, [&] { heard += "*"; });
  using enum OpenGiftBoxItemType;
  // Each call makes a callback with a memory of its own, one for each flight.
  const auto first = RewardArrivals(), second = RewardArrivals();
  for (const auto type : {Other, Coin, Other, Diamond, Coin, Other}) first(type);
  // The first Other lights the countdown and the later two stay silent, while both Coins and the
  // Diamond are each heard.
  EXPECT_EQ(heard, "*cdc");
  second(Other);
  EXPECT_EQ(heard, "*cdc*");
}

}  // namespace
