#include <gmock/gmock.h>

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "config/ItemId.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/RewardUtil.h"
#include "economy/counters/ShopBtnBase.h"
#include "puzzle/RulesFixture.h"
#include "save/ADataPersistance.h"
#include "support/LocalClock.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

// On Saturday 2027-01-09 the Danube weekend (2021) runs; its boxes open at 10, 25, 45 and 70 of item 52021.
constexpr int kItem = 52021;
constexpr int kFirstBox = 202101, kSecondBox = 202102;

class WeekendCollectionTest : public RulesFixture {
 protected:
  void SetUp() override {
    UseShippedRemoteValues();
    StartUpWithTestLevels();
    SetLocalTime(DateTime(2027, 1, 9, 10));
    TimerManager::Instance().Init();
    SetTopLevel(16);
    NewActivityManager::Instance().Init();
  }
  static WeekendCollectionManager& Weekend() {
    return *NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
        NewActivityType::TYPE_WEEK_COLLECT);
  }
  static ActivityDetail& Box(int id) { return *Weekend().GetActivityDetail(id); }
  /// Draws the first entry each time.
  static int First(int) { return 0; }
};

TEST_F(WeekendCollectionTest, TheRunOfTheWeekCollectsItsOwnItemOnceTheStartTipWasSeen) {
  ASSERT_TRUE(Weekend().IsAcRunning());
  EXPECT_EQ(Weekend().GetActivityData()->ActivityId, NewActivityId::ID_WEEKCOLLECT_2);
  EXPECT_EQ(Weekend().CurAcId(), NewActivityId::ID_WEEKCOLLECT_2);
  EXPECT_EQ(Weekend().CurCollectItemId(), kItem);
  EXPECT_TRUE(Weekend().HasCloseUIPoped()) << "no close tip is due before the start tip";
  EXPECT_TRUE(Weekend().CanPopStartUI());
  EXPECT_FALSE(Weekend().CanShowEnterBtn(false));

  Weekend().SaveData(WeekendCollectionManager::StartUIHasPoped, true);
  EXPECT_FALSE(Weekend().CanPopStartUI());
  EXPECT_TRUE(Weekend().CanShowEnterBtn(false));
  EXPECT_TRUE(Weekend().CanShowEnterBtn(true));

  Bag().AddItem(kItem, 10, true);
  EXPECT_EQ(Box(kFirstBox).Status, RewardStatus::Claim);
  Bag().AddItem(kItem, 60, true);
  EXPECT_TRUE(Weekend().CollectAllItems());
  EXPECT_FALSE(Weekend().CanShowEnterBtn(true)) << "the level's button goes once every box can open";
  EXPECT_TRUE(Weekend().CanShowEnterBtn(false)) << "the home entry stays";
}

TEST_F(WeekendCollectionTest, AnOpenedGiftPaysOnlyWhenItsBoxIsGranted) {
  ActivityDetail& box = Box(kFirstBox);
  const int giftId = WeekendCollectionManager::LoadGiftId(&box);
  EXPECT_EQ(giftId, 1021);
  const std::vector<Hint> contents{{30101, 1}};
  const int hints = Bag().GetItemNum(30101);

  // Still locked: the claim is refused and nothing of the gift is given.
  Weekend().OnGiftOpen(contents, box);
  EXPECT_EQ(Bag().GetItemNum(30101), hints);
  EXPECT_EQ(box.Status, RewardStatus::Lock);

  Bag().AddItem(kItem, 10, true);
  Weekend().OnGiftOpen(contents, box);
  EXPECT_EQ(Bag().GetItemNum(30101), hints + 1);
  EXPECT_EQ(box.Status, RewardStatus::Rewarded);
  EXPECT_EQ(Bag().GetItemNum(62021), 0) << "the opened box leaves no gift in the bag";
  // Claimed once only.
  Weekend().OnGiftOpen(contents, box);
  EXPECT_EQ(Bag().GetItemNum(30101), hints + 1);
  EXPECT_EQ(Box(kSecondBox).Status, RewardStatus::Lock);
}

TEST_F(WeekendCollectionTest, TheRunsEndEmptiesTheBagOfItsItemAndTheNextThemeStartsAfresh) {
  Weekend().SaveData(WeekendCollectionManager::StartUIHasPoped, true);
  Bag().AddItem(kItem, 12, true);

  SetLocalTime(DateTime(2027, 1, 11, 10));  // Monday: the Danube run is over
  for (int tick = 0; tick < 3; ++tick) TimerManager::Instance().Update(1s);
  EXPECT_FALSE(Weekend().IsAcRunning());
  EXPECT_EQ(Bag().GetItemNum(kItem), 0);
  EXPECT_FALSE(Weekend().HasStartUIPoped());

  SetLocalTime(DateTime(2027, 1, 16, 10));  // the next Saturday is Rio's
  for (int tick = 0; tick < 3; ++tick) TimerManager::Instance().Update(1s);
  ASSERT_TRUE(Weekend().IsAcRunning());
  EXPECT_EQ(Weekend().CurAcId(), NewActivityId::ID_WEEKCOLLECT_3);
  EXPECT_EQ(Weekend().CurCollectItemId(), 52031);
  EXPECT_TRUE(Weekend().CanPopStartUI());
}

// The clock moved on a week while the game runs, from Rio's weekend to Las Vegas's, which comes first in the table:
// the box that Rio's run reached is granted by its close once, before the new theme takes Rio's items out of the bag.
TEST_F(WeekendCollectionTest, ABoxReachedBeforeAWeekJumpIsGrantedOnceWhenAnEarlierThemeOpens) {
  constexpr int kRioItem = 52031, kRioBox = 203101, kRioGift = 62031;
  const auto tick = [](int times) {
    for (int n = 0; n < times; ++n) TimerManager::Instance().Update(1s);
  };
  SetLocalTime(DateTime(2027, 1, 16, 10));
  tick(3);
  ASSERT_EQ(Weekend().CurAcId(), NewActivityId::ID_WEEKCOLLECT_3);
  Weekend().SaveData(WeekendCollectionManager::StartUIHasPoped, true);
  Bag().AddItem(kRioItem, 12, true);
  ASSERT_EQ(Box(kRioBox).Status, RewardStatus::Claim);
  const auto granted = std::make_shared<int>(0);
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, nullptr, [granted](const EventObj& event) {
    *granted += event.Param1.As<ActivityDetail*>()->DetailId == kRioBox ? 1 : 0;
  });

  SetLocalTime(DateTime(2027, 1, 23, 10));
  tick(5);
  ASSERT_EQ(Weekend().CurAcId(), NewActivityId::ID_WEEKCOLLECT_1);
  EXPECT_EQ(*granted, 1);
  EXPECT_EQ(Bag().GetItemNum(kRioGift), 1);
  EXPECT_THAT(Weekend().WaitingAutoRewards(), Contains(testing::Field(&Hint::Id, kRioGift)));
  EXPECT_EQ(Bag().GetItemNum(kRioItem), 0);
}

// An older version's close granted a box without opening it, and left its gift in the bag for good. The next start
// lists it for the pop-up of rewards, which opens it from the bag: its contents come once, beside a gift that a close
// of this version granted, and a start after that finds nothing more to open.
TEST_F(WeekendCollectionTest, AGiftThatAnOlderVersionLeftInTheBagIsOpenedOnceAtTheNextStart) {
  constexpr int kGift = 62021;
  Bag().AddItem(kGift, 3, true);
  Weekend().SaveData(AActivityBase::waitPopAutoRewards, Json::parse(R"([{"Id": 62021, "Num": 1}])"));
  const auto opened = [] {
    const std::vector<Hint> waiting = Weekend().WaitingAutoRewards();
    Weekend().ForgetWaitingAutoRewards(waiting.size());
    if (waiting.empty()) return std::vector<Hint>{};
    return RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(waiting, true, true, {}, "test");
  };

  Weekend().OnRegistSuccess();
  std::vector<Hint> waiting = Weekend().WaitingAutoRewards();
  int listed = 0;
  for (const Hint& hint : waiting) listed += hint.Id == kGift ? hint.Num : 0;
  EXPECT_EQ(listed, 3) << "one waited already, and the two left over join it";
  EXPECT_THAT(opened(), Not(IsEmpty()));
  EXPECT_EQ(Bag().GetItemNum(kGift), 0);

  Weekend().OnRegistSuccess();
  EXPECT_THAT(Weekend().WaitingAutoRewards(), IsEmpty());
  EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(WeekendCollectionTest, ABoxsContentsWaitForTheirPopUpFromTheGrantAndANeverShownOneGoesToTheHomePages) {
  Bag().AddItem(kItem, 25, true);
  const std::vector<Hint> contents{{ItemId::Coin, 30}};
  const int coins = Bag().GetItemNum(ItemId::Coin);
  const auto shown = [] { return ShopBtnBase::CountShown(ItemId::Coin, /*onPopUp=*/false); };
  ASSERT_EQ(shown(), coins);

  // The box moves away before the pop-up of what it held comes: paid, stored as waiting, and counted nowhere yet.
  Weekend().OnGiftOpen(contents, Box(kFirstBox));
  EXPECT_EQ(Bag().GetItemNum(ItemId::Coin), coins + 30);
  EXPECT_EQ(shown(), coins);
  EXPECT_THAT(Weekend().GetData<Json>(AActivityBase::waitOwnScreenRewards, Json()).dump(), HasSubstr("30"));
  EXPECT_FALSE(NewActivityManager::Instance().HasAutoRewardedPanel()) << "its own pop-up is on the way";
  Weekend().OwnScreenShown();
  EXPECT_EQ(shown(), coins + 30);
  EXPECT_THAT(Weekend().WaitingForOwnScreen(), IsEmpty());

  // One whose pop-up never comes, as when the game is killed meanwhile, is shown by the home page's pop-up.
  Weekend().OnGiftOpen(contents, Box(kSecondBox));
  Weekend().OwnScreenMissed();
  EXPECT_EQ(shown(), coins + 30);
  ASSERT_TRUE(NewActivityManager::Instance().HasAutoRewardedPanel());
  EXPECT_TRUE(Weekend().HandOwnScreenRewardsToPopUp());
  EXPECT_THAT(Weekend().WaitingForOwnScreen(), IsEmpty());
  EXPECT_THAT(Weekend().WaitingAutoRewards(), ElementsAre(testing::Field(&Hint::Num, 30)));
  EXPECT_EQ(shown(), coins + 30) << "still counted out, now until that pop-up's claim";
  Weekend().ForgetWaitingAutoRewards(1);
  EXPECT_EQ(shown(), coins + 60);
}

/// A player who saw the Las Vegas start tip, in a version whose tables no longer have the weekend collection.
class EndedWeekendTest : public WeekendCollectionTest {
 protected:
  void SetUp() override {
    UseShippedRemoteValues();
    StartUpWithTestLevels();
    ADataPersistance module{std::string(WeekendCollectionManager::ModuleKey)};
    module.SaveData(WeekendCollectionManager::CurrentAcID, NewActivityId::ID_WEEKCOLLECT_1);
    module.SaveData(WeekendCollectionManager::CloseUIHasPoped, false);
    QvOverrideConfigManager::Instance().TryOverrideConfigValues("activity_list", Json::parse(R"({
      "2001": {"activity_type": 0}, "2021": {"activity_type": 0}, "2031": {"activity_type": 0}})"));
    SetLocalTime(DateTime(2027, 1, 9, 10));
    TimerManager::Instance().Init();
    SetTopLevel(16);
    NewActivityManager::Instance().Init();
  }
};

TEST_F(EndedWeekendTest, TheCloseTipIsOfferedOnceWhenNoWeekendIsLeft) {
  EXPECT_EQ(Weekend().GetNearlyActivity(), nullptr);
  EXPECT_FALSE(Weekend().CanPopStartUI());
  EXPECT_TRUE(Weekend().CanPopCloseUI());
  Weekend().SaveData(WeekendCollectionManager::CloseUIHasPoped, true);
  EXPECT_FALSE(Weekend().CanPopCloseUI());
}

TEST_F(WeekendCollectionTest, NoCloseTipIsDueWhileAWeekendIsToCome) {
  Weekend().SaveData(WeekendCollectionManager::CloseUIHasPoped, false);
  EXPECT_FALSE(Weekend().CanPopCloseUI());
  SetLocalTime(DateTime(2027, 1, 12, 10));  // Tuesday: the next weekend is Rio's
  for (int tick = 0; tick < 3; ++tick) TimerManager::Instance().Update(1s);
  EXPECT_FALSE(Weekend().IsAcRunning());
  EXPECT_FALSE(Weekend().CanPopCloseUI());
}

TEST_F(WeekendCollectionTest, TheWeekIndexCountsWeeksFromTheMondayOfTheStart) {
  const auto unix = [](int day) { return DateTime(2027, 1, day, 12).ToUtc().UnixMs() / 1000; };
  const int saturday = 9;
  struct Case {
    int day, index;
  };
  for (const Case& c : {Case{9, 1}, Case{10, 1}, Case{11, 2}, Case{17, 2}, Case{18, 3}})
    EXPECT_EQ(WeekendCollectionManager::GetOpenIndex(unix(saturday), unix(c.day)), c.index) << c.day;
}

TEST_F(WeekendCollectionTest, TheBuiltInItemCountRoundsHalvesToEven) {
  struct Case {
    int words, low, high;
  };
  for (const Case& c : {Case{20, 4, 7}, Case{5, 2, 4}, Case{15, 4, 6}}) {
    EXPECT_EQ(WeekendCollectionManager::CollectCountRange(c.words), std::pair(c.low, c.high)) << c.words;
    const int drawn = WeekendCollectionManager::GetCollectGirdCount(c.words);
    EXPECT_THAT(drawn, AllOf(Ge(c.low), Le(c.high)));
  }
}

TEST_F(WeekendCollectionTest, EachWordGetsAtMostOneFreeLetterAndCrossingsOnlyMakeUpAShortfall) {
  Enter();
  // CART, CAT, TAR and ACT each have letters of their own; 0 and 3 are the crossings.
  const auto four = WeekendCollectionManager::ChooseLetters(Level(), 4, -1, First);
  ASSERT_TRUE(four);
  EXPECT_THAT(*four, UnorderedElementsAre(1, 100, 103, 400));
  const auto six = WeekendCollectionManager::ChooseLetters(Level(), 6, -1, First);
  ASSERT_TRUE(six);
  EXPECT_THAT(*six, UnorderedElementsAre(1, 100, 103, 400, 0, 3));
  // The reward-ad letter and revealed letters are left out.
  Reveal({1});
  const auto skipped = WeekendCollectionManager::ChooseLetters(Level(), 4, 100, First);
  ASSERT_TRUE(skipped);
  EXPECT_THAT(*skipped, UnorderedElementsAre(2, 200, 103, 400));

  Trace("ACT");
  EXPECT_EQ(WeekendCollectionManager::ChooseLetters(Level(), 4, -1, First), std::nullopt)
      << "a level with a word found is not marked";
}

TEST_F(WeekendCollectionTest, ALevelEnteredForTheFirstTimeIsMarkedAndKeepsItsMarksWhenEnteredAgain) {
  Weekend().SaveData(WeekendCollectionManager::StartUIHasPoped, true);
  Enter();
  const std::vector<int> marks = Weekend().LocalLetterIDs();
  ASSERT_THAT(marks, Not(IsEmpty()));
  EXPECT_EQ(Weekend().LastTriggerLevel(), 16);
  EXPECT_EQ(Weekend().NextTriggerLv(), 18) << "the shipped interval is two levels";
  for (const int id : marks) EXPECT_TRUE(Weekend().IsCollectGrid(id));

  Enter();
  EXPECT_EQ(Weekend().LocalLetterIDs(), marks);

  // Level 17 comes too soon; level 18 is marked again.
  Finish();
  Enter();
  EXPECT_THAT(Weekend().LocalLetterIDs(), IsEmpty());
  Finish();
  Enter();
  EXPECT_THAT(Weekend().LocalLetterIDs(), Not(IsEmpty()));
  EXPECT_EQ(Weekend().LastTriggerLevel(), 18);
}

TEST_F(WeekendCollectionTest, TheLevelsButtonCountsTowardsTheNextBox) {
  struct Case {
    int count;
    const char* text;
    float fill;
  };
  const std::vector<int> targets{10, 25, 50};
  for (const Case& c : {Case{0, "0/10", 0}, Case{10, "10/25", 0.4f}, Case{49, "49/50", 0.98f}, Case{50, "50/50", 1},
                        Case{60, "60/50", 1.2f}}) {
    const auto [text, fill] = WeekendCollectBtnScript::ProgressOf(c.count, targets);
    EXPECT_EQ(text, c.text);
    EXPECT_NEAR(fill, c.fill, 1e-4f) << c.count;
  }
  EXPECT_EQ(WeekendCollectBtnScript::GetIconSize(NewActivityId::ID_WEEKCOLLECT_3), 150);
  EXPECT_EQ(WeekendCollectBtnScript::GetIconSize(NewActivityId::ID_WEEKCOLLECT_1), 111);
}

}  // namespace
