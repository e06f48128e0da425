/*
 * Drives the daily goals activity from level-ups, clock changes and saved data, and checks its
 * steps, rewards, events and analytics. SetUp starts the player and listens for openings before a
 * test calls Init, so a run opened inside Init is recorded too. Tests then raise the top level
 * through CompleteLevels, or move the local clock and tick TimerManager by hand, and read the
 * outcome from the activity, the bag and the captured events. State lives in singletons, so
 * rewards are compared with a bag count taken beforehand.
 */
#include <gmock/gmock.h>

#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "save/ADataPersistance.h"
#include "support/ActivityPlayer.h"
#include "support/AnalyticsCapture.h"
#include "support/LocalClock.h"
#include "support/TopLevel.h"
#include "ui/notice/NoticeManager.h"

using namespace testing;

namespace {

class DailyGoalsTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    // Other activities send this event too, hence the filter on the id. The run number is kept
    // rather than a flag, so that a test can tell which day's run opened and whether one opened
    // twice.
    EventCenter::AddListener(EventKeys::EventOnActivityOpen, nullptr, [this](const EventObj& event) {
      const ActivityData& opened = *event.Param1.As<ActivityData*>();
      if (opened.ActivityId == NewActivityId::ID_DAILY_GOALS) opened_.push_back(opened.ActivityTimes);
    });
  }
  static DailyGoalsActivityManager& Goals() {
    return *NewActivityManager::Instance().GetActivityManagerByType<DailyGoalsActivityManager>(
        NewActivityType::TYPE_DAILY_GOALS);
  }
  static ActivityData& Run() { return *Goals().GetActivityData(NewActivityId::ID_DAILY_GOALS); }
  // Copies the statuses as they are now, in the order of the steps, so a list taken earlier does
  // not change with later claims.
  static std::vector<RewardStatus> Steps() {
    std::vector<RewardStatus> steps;
    for (const auto& detail : Run().Details) steps.push_back(detail->Status);
    return steps;
  }
  static void CompleteLevels(int count) {
    for (int i = 0; i < count; ++i) {
      // The new top level is stored before the event goes out, and one event is sent for each
      // level, as in play. A single jump by `count` would send one event.
      SetTopLevel(DPlayData::Instance().TopLevel() + 1);
      EventCenter::Send(EventKeys::EventOnLevelUp);
    }
  }
  /// The run that `day` is in, for activity 1002's daily runs from 2024-01-01.
  static int RunOf(DateTime day) { return Dates::DaysBetween(DateTime(2024, 1, 1), day) + 1; }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

  // Run numbers in the order they opened, with repeats kept. By RunOf, 4 January 2027 is 1099 days
  // after the first day and so run 1100.
  std::vector<int> opened_;
  AnalyticsCapture analytics_;
};

constexpr auto L = RewardStatus::Lock, C = RewardStatus::Claim, R = RewardStatus::Rewarded;

TEST_F(DailyGoalsTest, OpensAtItsLevelAndCountsLevelsTowardsItsSteps) {
  SetTopLevel(20);
  NewActivityManager::Instance().Init();
  EXPECT_FALSE(Goals().IsOpen());
  EXPECT_THAT(NewActivityManager::Instance().GetShowList(), Not(Contains(&Run())));

  CompleteLevels(1);  // reaching level 21 opens it, and counts
  EXPECT_TRUE(Goals().IsOpen());
  EXPECT_THAT(opened_, ElementsAre(RunOf(DateTime(2027, 1, 4))));
  EXPECT_THAT(NewActivityManager::Instance().GetShowList(), Contains(&Run()));
  EXPECT_EQ(Goals().GetDailyTopLevel(), 1);
  EXPECT_THAT(Steps(), ElementsAre(C, L, L, L, L));
  EXPECT_THAT(analytics_.Of("complete_steps_award"), ElementsAre(R"({"steps_award":1})"));
  EXPECT_TRUE(Goals().NeedFlyEffect());

  // Taken after the step became claimable and before the claim, so the difference is the first
  // step's 50 coins alone.
  const int coins = Coins();
  EXPECT_TRUE(Run().Details[0]->GetReward(true));
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_THAT(analytics_.Of("receive_steps_award"), ElementsAre(R"({"steps_award":1})"));
  // With the level from before this makes 12 in the run, enough for the last step.
  CompleteLevels(11);
  EXPECT_THAT(Steps(), ElementsAre(R, C, C, C, C));
  EXPECT_THAT(analytics_.Of("receive_steps"), SizeIs(12));
  EXPECT_TRUE(Goals().NeedFlyEffect());
  CompleteLevels(1);
  // The 13th level has no step left to fill: no flying effect is due, and the count of
  // receive_steps events stays at 12.
  EXPECT_FALSE(Goals().NeedFlyEffect());
  EXPECT_THAT(analytics_.Of("receive_steps"), SizeIs(12));

  // Claiming everything hides the entry.
  for (const auto& detail : Run().Details) detail->GetReward(true);
  EXPECT_FALSE(Goals().IsShow());
}

TEST_F(DailyGoalsTest, MidnightClosesTheRunGrantsWhatWasLeftOnceAndStartsAgain) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  CompleteLevels(3);
  Run().Details[0]->GetReward(true);
  // Three levels finish the first two steps. One is claimed and one is left over, which is what
  // midnight has to grant.
  ASSERT_THAT(Steps(), ElementsAre(R, C, L, L, L));
  const int hints = BagManager::Instance().GetItemNum(30101);

  SetLocalTime(DateTime(2027, 1, 5, 0, 0, 1));
  // The first tick after midnight closes the old run and opens the new one. The second would show
  // a repeated grant or opening, as the hint count must rise by exactly one.
  TimerManager::Instance().Update(1s);
  TimerManager::Instance().Update(1s);
  EXPECT_EQ(BagManager::Instance().GetItemNum(30101), hints + 1);
  EXPECT_EQ(Goals().GetDailyTopLevel(), 0);
  EXPECT_THAT(Steps(), ElementsAre(L, L, L, L, L));
  EXPECT_THAT(opened_, ElementsAre(RunOf(DateTime(2027, 1, 4)), RunOf(DateTime(2027, 1, 5))));
  // Names step 100202 alone, since 100201 was claimed by hand before midnight.
  EXPECT_THAT(analytics_.Of("activity_end_popup"), ElementsAre(R"({"activity_details_id":"100202,"})"));

  // It waits until its pop-up is claimed, and a grant that comes meanwhile waits after it. Its coins are in the bag,
  // but no counter shows them before the claim.
  EXPECT_THAT(Goals().WaitingAutoRewards(), ElementsAre(Hint{30101, 1}));
  // Item 1 is the coin, as the counter check below shows: it leaves these 40 out of the bag's
  // total until the entry is forgotten.
  Goals().ReplaceWaitingAutoRewards(1, {{1, 40}});
  EXPECT_THAT(Goals().WaitingAutoRewards(), ElementsAre(Hint{1, 40}));
  EXPECT_TRUE(NewActivityManager::Instance().HasAutoRewardedPanel());
  EXPECT_EQ(ShopBtnBase::CountShown(ItemId::Coin, /*onPopUp=*/true), Coins() - 40);
  Goals().ForgetWaitingAutoRewards(1);
  EXPECT_THAT(Goals().WaitingAutoRewards(), ElementsAre());
  EXPECT_FALSE(NewActivityManager::Instance().HasAutoRewardedPanel());
  EXPECT_EQ(ShopBtnBase::CountShown(ItemId::Coin, /*onPopUp=*/true), Coins());

  // The clock put back by an hour neither opens nor grants anything again.
  SetLocalTime(DateTime(2027, 1, 4, 23));
  // At 23:00 on the 4th the clock is in run 1100 again, which has already closed. At 01:00 on the
  // 5th it is in run 1101, which is already open, so neither tick may add to opened_.
  TimerManager::Instance().Update(1s);
  SetLocalTime(DateTime(2027, 1, 5, 1));
  TimerManager::Instance().Update(1s);
  EXPECT_THAT(opened_, SizeIs(2));
  EXPECT_EQ(BagManager::Instance().GetItemNum(30101), hints + 1);

  // Back by days, then on by days: each run opens once, and the days skipped open none.
  SetLocalTime(DateTime(2027, 1, 3, 12));
  // Several ticks are given so that work spread over more than one of them, such as a close
  // followed by an opening, has time to happen.
  for (int tick = 0; tick < 5; ++tick) TimerManager::Instance().Update(1s);
  SetLocalTime(DateTime(2027, 1, 8, 12));
  for (int tick = 0; tick < 5; ++tick) TimerManager::Instance().Update(1s);
  // 3 January, run 1099, is missing because it lies before runs already opened. The 6th and 7th
  // are missing because the clock jumped over them.
  EXPECT_THAT(opened_,
              ElementsAre(RunOf(DateTime(2027, 1, 4)), RunOf(DateTime(2027, 1, 5)), RunOf(DateTime(2027, 1, 8))));
  EXPECT_EQ(BagManager::Instance().GetItemNum(30101), hints + 1);
}

TEST_F(DailyGoalsTest, ARunThatEndedWhileTheGameWasClosedIsClosedAtTheStartAndGrantedOnce) {
  // As left two days ago, and then killed after the second step was claimed.
  ADataPersistance module{std::string(DailyGoalsActivityManager::ModuleKey)};
  module.SaveData(AActivityBase::lastActiveActivityId, NewActivityId::ID_DAILY_GOALS);
  module.SaveData(AActivityBase::lastActiveActivityTimes, RunOf(DateTime(2027, 1, 2)));
  // Both steps are listed as unclaimed, while the step's own flag below says 100202 was rewarded.
  // The flag has to win: the first step's 50 coins are granted, and the second step's hint is not
  // paid again.
  module.SaveData(AActivityBase::noClaimDetails, std::vector{100201, 100202});
  module.SaveData(AActivityBase::claimedDetails, std::vector<int>{});
  module.SaveData("1002_100202_rewarded", true);
  module.SaveData(DailyGoalsActivityManager::DailyLevel, 4);
  SetTopLevel(30);
  // Read before Init, because Init itself closes the old run and pays what was left.
  const int coins = Coins(), hints = BagManager::Instance().GetItemNum(30101);

  NewActivityManager::Instance().Init();
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(BagManager::Instance().GetItemNum(30101), hints);
  EXPECT_EQ(Goals().GetDailyTopLevel(), 0);
  EXPECT_THAT(Steps(), ElementsAre(L, L, L, L, L));
  // The same stored module now holds today's run, 1100 in place of 1098, so another start on this
  // day would not take it for an ended one.
  EXPECT_EQ(module.GetData<int>(AActivityBase::lastActiveActivityTimes), RunOf(DateTime(2027, 1, 4)));
  EXPECT_THAT(opened_, ElementsAre(RunOf(DateTime(2027, 1, 4))));
}

TEST_F(DailyGoalsTest, TheBackendMarksStepsClaimedAndBadEntriesAreLeftOut) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  CompleteLevels(1);
  // One good entry and two unreadable ones, a state that is no number and an id that is none. The
  // bad ones must neither stop the good one nor change step 100202.
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::AcStatus,
                    UserDataTexts{{"100201", "1"}, {"100202", "x"}, {"nope", "1"}});
  EXPECT_THAT(Steps(), ElementsAre(R, L, L, L, L));
  // The path runs from type 102 through activity 1002 to step 100201. That step was claimable
  // after one level, so its red dot has to go when the backend marks it claimed.
  EXPECT_FALSE(NoticeManager::Instance().IsNotice("Home.Events.Activity.102.1002.100201.Reward"));
}

TEST_F(DailyGoalsTest, ATypeOverrideKeepsTheRunOpenSoThatItStillCloses) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  int closed = 0;
  EventCenter::AddListener(EventKeys::EventOnActivityClose, nullptr, [&](const EventObj& event) {
    if (event.Param1.As<ActivityData*>()->ActivityId == NewActivityId::ID_DAILY_GOALS) ++closed;
  });
  // The table row is changed first and the event announces it afterwards. The new level 25 is
  // still below the player's 30, so the activity stays within reach and its run has no reason to
  // end.
  DataActivity_Type_List::Edit(NewActivityType::TYPE_DAILY_GOALS)->top_level = 25;
  EventCenter::Send(EventKeys::EventOnConfigOverrideSuccess, std::string("activity_type_list"),
                    std::vector<std::string>{"102", "*"});
  // The override must not lose the mark that this run was opened. The close event at midnight,
  // counted once, confirms it.
  EXPECT_TRUE(Run().IsOpenInited());
  SetLocalTime(DateTime(2027, 1, 5, 0, 0, 1));
  TimerManager::Instance().Update(1s);
  EXPECT_EQ(closed, 1);
}

}  // namespace
