/*
 * Follows the travel pass from its ladder of stages through play, purchase and close to the next
 * run, then checks its home entry and the layout of its claim animation. Completed levels raise
 * the activity's score, the score unlocks the free rewards, and a purchase adds points, the
 * product's contents and the token that opens the paid side. The clock is set past the end of a
 * run to make it close. Pass, activity and bag are shared singletons, so amounts are compared with
 * values read beforehand.
 */
#include <gmock/gmock.h>

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassBtn.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "activities/pass/TravelPassUI.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "support/ActivityPlayer.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/kit/Kit.h"

using namespace testing;

namespace {

class TravelPassTest : public Test {
 protected:
  // The level is raised before the managers start, and a run is already going by the time a test
  // begins. The listener counts the successes announced, to check that each purchase reports
  // itself.
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00, in the run of 2026-12-28 to 2027-01-11
    SetTopLevel(30);
    NewActivityManager::Instance().Init();
    EventCenter::AddListener(TravelPassEvent::ProductSucceed, nullptr, [this] { ++succeeded_; });
  }
  static TravelPassManager& Pass() { return TravelPassManager::Instance(); }
  static TravelPassTypeActivity& Activity() { return *Pass().activityManager(); }
  static void CompleteLevels(int count) {
    for (int i = 0; i < count; ++i) EventCenter::Send(EventKeys::EventOnMainLevelComplete, false);
  }
  static const CommonTravelPassStage& Stage(int idx) {
    // The cast is to a reference, so asking for the final chest, a different type, throws and
    // fails the test instead of reading wrong fields.
    return dynamic_cast<const CommonTravelPassStage&>(*Pass().GetStage(idx));
  }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }
  /// The store lists the pass, whose contents are 500 coins and two magnifiers.
  static void StockThePass() {
    ShopDataManager::Instance().AddProduct("word_pass", "word_pass", "USD", 4.99f, "$4.99");
  }

  int succeeded_ = 0;
  AnalyticsCapture analytics_;
};

TEST_F(TravelPassTest, BuildsItsLadderAndMeasuresTheStepTowardTheNextStage) {
  ASSERT_TRUE(Activity().IsAcRunning());
  const auto& stages = Pass().RewardStages();
  ASSERT_THAT(stages, SizeIs(11));
  EXPECT_EQ(Stage(0).totalScores, 3);
  EXPECT_EQ(Stage(1).needScores, 3);
  // The paid side of a stage depends on an item, the pass token, and the free side has no such
  // condition.
  EXPECT_NE(Stage(0).pay->GetCondition<ItemCondition>(), nullptr);
  EXPECT_EQ(Stage(0).free->GetCondition<ItemCondition>(), nullptr);
  EXPECT_NE(dynamic_cast<FinalTravelPassStage*>(stages.back().get()), nullptr);

  // Thresholds 3, 6, 10, ... 56 and the chest at 65.
  struct Case {
    int score, reached, next, progress, total;
  };
  // Score 8 lies between the thresholds 6 and 10, so stage 1 is reached, stage 2 is next and the
  // step stands at 2 of 4. At 0 the reached index is also 0, so that index alone does not prove a
  // stage was reached. From 56 on both indices stay at 9 with a full step of 8; the chest never
  // becomes the next stage.
  for (const Case& c :
       {Case{0, 0, 0, 0, 3}, Case{3, 0, 1, 0, 3}, Case{8, 1, 2, 2, 4}, Case{56, 9, 9, 8, 8}, Case{500, 9, 9, 8, 8}}) {
    Activity().SetScore(c.score);
    const float fraction = Pass().GetProgress();
    EXPECT_EQ(Pass().currReachStageIdx, c.reached) << c.score;
    EXPECT_EQ(Pass().nextReachStageIdx, c.next) << c.score;
    EXPECT_EQ(Pass().currStageProgress, c.progress) << c.score;
    EXPECT_EQ(Pass().currStageTotalProgress, c.total) << c.score;
    EXPECT_FLOAT_EQ(fraction, static_cast<float>(c.progress) / c.total) << c.score;
  }
}

TEST_F(TravelPassTest, LevelsUnlockFreeRewardsAndTheTokenThePaidOnes) {
  CompleteLevels(3);
  EXPECT_EQ(Activity().Score(), 3);
  EXPECT_EQ(Stage(0).free->Status, RewardStatus::Claim);
  EXPECT_EQ(Stage(0).pay->Status, RewardStatus::Lock);
  // Preset to true so that the check below shows the call has written it.
  bool isLast = true;
  EXPECT_EQ(Pass().GetNextLockStageInfo(isLast).first, 1);
  EXPECT_FALSE(isLast);

  Pass().OnPurchase();
  // A purchase is worth 10 points: 3 and 10 make 13. That passes the third threshold, 10, but not
  // the fourth, so the paid reward of stage 2 opens and that of stage 3 stays locked.
  EXPECT_EQ(Activity().Score(), 13);
  EXPECT_TRUE(Pass().IsPurchase());
  EXPECT_EQ(Stage(0).pay->Status, RewardStatus::Claim);
  EXPECT_EQ(Stage(2).pay->Status, RewardStatus::Claim);
  EXPECT_EQ(Stage(3).pay->Status, RewardStatus::Lock);
  // The slide goes to the earliest stage with something to claim, not to the furthest one reached.
  EXPECT_EQ(Pass().GetSlideTargetStageInfo().first, 0);
}

TEST_F(TravelPassTest, APurchaseGrantsItsContentsOnceWhetherOrNotAScreenIsOpen) {
  StockThePass();
  const int coins = Coins();
  Pass().OnPurchase();
  EXPECT_EQ(Coins(), coins + 500);
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::TravelPassToken), 1);
  // A second purchase: its points and contents again, no second token.
  Pass().OnPurchase();
  // Two purchases of 10 points each, with no level played.
  EXPECT_EQ(Activity().Score(), 20);
  EXPECT_EQ(Coins(), coins + 1000);
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::TravelPassToken), 1);
  EXPECT_EQ(succeeded_, 2);
}

TEST_F(TravelPassTest, AtTheCloseABuyerGetsTheUnclaimedGiftsAndEveryoneStartsOver) {
  CompleteLevels(20);
  Pass().OnPurchase();
  const int gifts = BagManager::Instance().GetItemNum(4021) + BagManager::Instance().GetItemNum(4022);
  // One second past midnight, when the run of SetUp has ended. Two timer updates follow before
  // anything is read.
  SetLocalTime(DateTime(2027, 1, 11, 0, 0, 1));
  TimerManager::Instance().Update(1s);
  TimerManager::Instance().Update(1s);
  // Reached and unclaimed by then: gifts 4021 (free stage 3, paid stage 2) and 4022 (paid stage 5, beyond reach,
  // granted since the close grants every detail that holds a gift).
  EXPECT_GT(BagManager::Instance().GetItemNum(4021) + BagManager::Instance().GetItemNum(4022), gifts);
  EXPECT_EQ(Activity().Score(), 0);
  // The purchase ends with its run: score, token and the last unlocked stage all start again.
  EXPECT_FALSE(Pass().IsPurchaseAnyWay());
  EXPECT_EQ(DTravelPass::Instance().LastGetLockStageIdx(), 0);

  // The next run: a level counts again from nothing, and a non-buyer's close grants nothing.
  CompleteLevels(20);
  EXPECT_EQ(Activity().Score(), 20);
  const int coins = Coins();
  // Two weeks after January 11, the length of the run before it. This time nothing was bought, so
  // the rewards reached with 20 points lapse and the coins stay the same.
  SetLocalTime(DateTime(2027, 1, 25, 0, 0, 1));
  TimerManager::Instance().Update(1s);
  TimerManager::Instance().Update(1s);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Activity().Score(), 0);
}

TEST_F(TravelPassTest, APurchaseOutsideARunGivesNoPointsNorTokenYetItsContents) {
  SetTopLevel(5);
  // Switched off remotely: nothing runs.
  UseRemoteValues(R"({"TravelPass": {"switch": false}})");
  StockThePass();
  const int coins = Coins();
  CompleteLevels(2);
  Pass().OnPurchase();
  // Neither the two levels nor the purchase score while no run is on, yet the 500 coins still
  // arrive: paying out the product does not depend on the activity.
  EXPECT_EQ(Activity().Score(), 0);
  EXPECT_EQ(Coins(), coins + 500);
  EXPECT_EQ(succeeded_, 1);
}

TEST_F(TravelPassTest, TheHomeEntryShowsTheTimeLeftAndTheTicketClearOfItsKeys) {
  auto& entry = Scene::Root().Add<TravelPassBtn>("travel_pass");
  entry.Init();
  // Frames have to run before the texts and rectangles below are read.
  RunFrames(1s);
  const kit::Bar& keys = *entry.Find<kit::Bar>("progress");
  const Node& line = *entry.Find("tag");
  // No points yet of the 3 that the first stage asks for.
  EXPECT_EQ(keys.GetLabel().GetText(), "0/3");
  EXPECT_THAT(line.Find<Label>("text")->GetText(), MatchesRegex("[0-9]+d [0-9]+h"));
  // An empty intersection means the two rectangles do not overlap on screen.
  EXPECT_TRUE(keys.WorldRect().Intersection(line.WorldRect()).IsEmpty());
  EXPECT_TRUE(keys.WorldRect().Intersection(entry.GetIcon().WorldRect()).IsEmpty()) << "the ticket stands above them";
}

TEST(TravelPassClaimAnimTest, LaysRewardsOutInRowsThatTurnBackLikeASnake) {
  // The first row holds three, each later row two; 100 wide with 10 between, centred on the cell.
  EXPECT_THAT(TravelPassGetAnimationXs(7, 3, 100, 10), ElementsAre(-110, 0, 110, 0, -110, 0, 110));
  // A row that is not full is centred by its own count: two items stand half of 110 to either
  // side.
  EXPECT_THAT(TravelPassGetAnimationXs(2, 3, 100, 10), ElementsAre(-55, 55));
  // A pivot at the item's left edge shifts the row by half an item.
  EXPECT_THAT(TravelPassGetAnimationXs(1, 3, 100, 10, 0), ElementsAre(-50));
  // With one item to a row there is no turning, and each stands in the centre.
  EXPECT_THAT(TravelPassGetAnimationXs(3, 1, 100, 10), ElementsAre(0, 0, 0));
  EXPECT_THAT(TravelPassGetAnimationXs(0, 3, 100, 10), IsEmpty());
}

}  // namespace
