#include <gmock/gmock.h>

#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "platform/Prefs.h"
#include "save/ADataPersistance.h"
#include "support/ActivityPlayer.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

class ActivityClockTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    EventCenter::AddListener(EventKeys::EventOnActivityOpen, nullptr, [this](const EventObj& event) {
      opened_.push_back(event.Param1.As<ActivityData*>()->ActivityId);
    });
    EventCenter::AddListener(EventKeys::EventOnActivityClose, nullptr, [this](const EventObj& event) {
      closed_.push_back(event.Param1.As<ActivityData*>()->ActivityId);
    });
  }
  template <class T>
  static T& Manager(int type) {
    return *NewActivityManager::Instance().GetActivityManagerByType<T>(type);
  }
  static void TicksAt(DateTime time, int ticks = 3) {
    SetLocalTime(time);
    for (int tick = 0; tick < ticks; ++tick) TimerManager::Instance().Update(1s);
  }

  std::vector<int> opened_, closed_;
};

TEST_F(ActivityClockTest, AClockPutBackClosesReopensAndStartsNothingUntilItHasPassedTheLatestTimeSeen) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  auto& goals = Manager<DailyGoalsActivityManager>(NewActivityType::TYPE_DAILY_GOALS);
  ActivityData& today = *goals.GetActivityData(NewActivityId::ID_DAILY_GOALS);
  const int run = today.ActivityTimes;
  ASSERT_TRUE(today.IsRunning());
  const auto openedBefore = opened_;

  // Back by half an hour, a day, ten years: the activities' time stands at the latest seen.
  for (const DateTime back : {DateTime(2027, 1, 4, 9, 30), DateTime(2027, 1, 3, 10), DateTime(2017, 1, 4, 10)}) {
    SCOPED_TRACE(back.ToString());
    TicksAt(back);
    EXPECT_EQ(ActivityClock::Now(), LocalSeconds(2027, 1, 4, 10));
    EXPECT_TRUE(today.IsRunning());
    EXPECT_EQ(today.ActivityTimes, run);
  }
  EXPECT_THAT(closed_, IsEmpty());
  EXPECT_EQ(opened_, openedBefore);

  // On again, it goes on from there; the day's run closes once, at its end.
  TicksAt(DateTime(2027, 1, 4, 23));
  EXPECT_THAT(closed_, IsEmpty());
  TicksAt(DateTime(2027, 1, 5, 0, 0, 5));
  EXPECT_THAT(closed_, Contains(NewActivityId::ID_DAILY_GOALS).Times(1));
  EXPECT_EQ(today.ActivityTimes, run + 1);
  TicksAt(DateTime(2027, 1, 4, 12));
  TicksAt(DateTime(2027, 1, 5, 0, 0, 10));
  EXPECT_THAT(closed_, Contains(NewActivityId::ID_DAILY_GOALS).Times(1));
  EXPECT_THAT(opened_, Contains(NewActivityId::ID_DAILY_GOALS).Times(2));
  // The latest time seen is stored with the frame, for the next launch.
  EXPECT_EQ(Prefs::GetString("activity_clock_latest_seen"), std::to_string(LocalSeconds(2027, 1, 5, 0) + 10));
}

TEST_F(ActivityClockTest, StoredNumbersOutOfTheirRangeAreLoggedOnceAndReadAsAbsent) {
  struct Case {
    const char* stored;
    std::optional<int> read;
  };
  const Case cases[] = {
      {"7", 7},    {"7.0", 7},   {"-5", std::nullopt},         {"11", std::nullopt},
      {"3.5", {}}, {"1e30", {}}, {"4294967303", std::nullopt}, {"\"7\"", std::nullopt},
      {"[7]", {}}, {"true", {}}, {"null", std::nullopt},       {"", std::nullopt},
  };
  ADataPersistance module("M");
  int key = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.stored);
    const std::string name = fmt::format("n{}", ++key);
    Prefs::SetString("M_" + name, test.stored);
    LogCapture log;
    EXPECT_EQ(module.GetNumber(name, 0, 10), test.read);
    EXPECT_EQ(module.GetNumber(name, 0, 10), test.read);
    const bool damaged = !test.read && std::string_view(test.stored) != "" && std::string_view(test.stored) != "null";
    EXPECT_THAT(log.Errors(), SizeIs(damaged ? 1 : 0));
  }
  // A plain read never wraps a number that its type cannot hold.
  Prefs::SetString("M_wide", "4294967303");
  EXPECT_EQ(module.GetData<int>("wide", -1), -1);
}

TEST_F(ActivityClockTest, DamagedCountsStartsAndScoresOfTheTimedFeaturesReadAsAbsent) {
  SetTopLevel(30);
  // A login counted on more days than its run has had, a goals count below 0, a pass score past any run's, and the
  // login's start in 2100, as a damaged or edited save may hold them.
  Prefs::SetString("Activity7DayLoginReward_101_1001_real_open_time", std::to_string(LocalSeconds(2100, 1, 1)));
  Prefs::SetString("Activity7DayLoginReward_Ac7DayLoginDays", "\"1/4/2027 12:00:00 AM|2147483647\"");
  Prefs::SetString("ActivityDailyGoals_DailyLevel", "-3");
  Prefs::SetString("travel_pass_activity_score", "2147483647");
  LogCapture log;
  NewActivityManager::Instance().Init();
  RunFrames(0.6s);

  auto& login = Manager<Activity7DayRewardManager>(NewActivityType::TYPE_7DAYS_LOGIN);
  // Its week starts now, and today is its first day: only day 1 can be claimed.
  EXPECT_EQ(login.Activity()->StartTime(), LocalSeconds(2027, 1, 4, 10));
  EXPECT_TRUE(login.IsAcOpen());
  EXPECT_EQ(login.GetLoginDays(), 1);
  EXPECT_THAT(login.GetCanClaimDetail(), SizeIs(1));

  auto& goals = Manager<DailyGoalsActivityManager>(NewActivityType::TYPE_DAILY_GOALS);
  EXPECT_EQ(goals.GetDailyTopLevel(), 0);
  goals.AddDailyTopLevel();
  EXPECT_EQ(goals.GetDailyTopLevel(), 1);

  auto& pass = Manager<TravelPassTypeActivity>(NewActivityType::TYPE_TRAVEL_PASS);
  EXPECT_EQ(pass.Score(), 0);
  // Points from remote values stay within the score's range.
  TravelPassManager::Instance().TryAddScore(std::numeric_limits<int>::max());
  TravelPassManager::Instance().TryAddScore(std::numeric_limits<int>::max());
  EXPECT_EQ(pass.Score(), TravelPassTypeActivity::kMostScore);
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("real_open_time")));
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("DailyLevel")).Times(1));
}

// The day the pass was first shown, written while the clock ran ahead and read once it is set right again, is a day
// that was; only one beyond every time the activities have used is damage.
TEST_F(ActivityClockTest, APassShownOnAClockThatRanAheadIsNoDamage) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  auto& pass = Manager<TravelPassTypeActivity>(NewActivityType::TYPE_TRAVEL_PASS);
  Prefs::SetString("activity_clock_highest_seen", std::to_string(LocalSeconds(2027, 1, 6, 10)));
  struct Case {
    DateTime stored;
    bool damage;
  };
  for (const Case& test : {Case{DateTime(2027, 1, 3, 9), false}, Case{DateTime(2027, 1, 6, 9), false},
                           Case{DateTime(2027, 1, 6, 11), true}}) {
    SCOPED_TRACE(test.stored.ToString());
    pass.SetShowDateTime(test.stored);
    LogCapture log;
    EXPECT_EQ(pass.ShowDateTime(), test.damage ? DateTime() : test.stored);
    EXPECT_THAT(log.Errors(), SizeIs(test.damage ? 1 : 0));
  }
}

// A login week whose stored start is damaged (in the future, negative, not a number) starts again today, and the first
// day, which the save marks paid, stays paid: nothing is granted, and the second day comes the next day.
TEST_F(ActivityClockTest, ADamagedLoginStartKeepsTheDaysThatWerePaid) {
  SetTopLevel(30);
  Prefs::SetString("Activity7DayLoginReward_101_1001_real_open_time", "4102444800");
  Prefs::SetString("Activity7DayLoginReward_1001_100101_rewarded", "true");
  Prefs::SetString("Activity7DayLoginReward_Ac7DayLoginDays", "\"1/4/2027 12:00:00 AM|1\"");
  // As the last session left it: the week was under way.
  Prefs::SetString("Activity7DayLoginReward_activity_opened", "[1001]");
  Prefs::SetString("Activity7DayLoginReward_last_active_activityid", "1001");
  Prefs::SetString("Activity7DayLoginReward_last_active_activity_times", "1");
  const int coins = BagManager::Instance().GetItemNum(1);
  LogCapture log;
  NewActivityManager::Instance().Init();
  RunFrames(0.6s);
  auto& login = Manager<Activity7DayRewardManager>(NewActivityType::TYPE_7DAYS_LOGIN);
  EXPECT_EQ(login.Activity()->StartTime(), LocalSeconds(2027, 1, 4, 10));
  EXPECT_EQ(login.Activity()->Details.front()->Status, RewardStatus::Rewarded);
  EXPECT_THAT(login.GetCanClaimDetail(), IsEmpty());
  EXPECT_EQ(BagManager::Instance().GetItemNum(1), coins);
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("real_open_time")).Times(1));

  TicksAt(DateTime(2027, 1, 5, 9));
  RunFrames(0.6s);
  ASSERT_THAT(login.GetCanClaimDetail(), SizeIs(1));
  EXPECT_EQ(login.GetCanClaimDetail().front()->DetailId, 100102);
}

// The run number of the last session, damaged or lost, names no run that ended: the running day's goals are not
// closed at the start, and the chest already claimed is neither granted again nor made claimable again.
TEST_F(ActivityClockTest, ADamagedRunNumberOfTheLastSessionClosesNothingAndPaysNothingAgain) {
  SetTopLevel(30);
  NewActivityManager::Instance().Init();
  auto& goals = Manager<DailyGoalsActivityManager>(NewActivityType::TYPE_DAILY_GOALS);
  ActivityData& today = *goals.GetActivityData(NewActivityId::ID_DAILY_GOALS);
  goals.AddDailyTopLevel();
  ActivityDetail& first = *today.Details.front();
  first.CheckRewardStatus();
  ASSERT_EQ(first.Status, RewardStatus::Claim);
  ASSERT_TRUE(first.GetReward(true));
  EventCenter::Send(ApplicationEvent::OnQuit);
  const int reward = first.GetRewardInfo().Rewards().front().Id;
  const int held = BagManager::Instance().GetItemNum(reward);
  for (const char* damaged : {"-1", "99999999999", "\"x\"", ""}) {
    SCOPED_TRACE(damaged);
    Prefs::SetString("ActivityDailyGoals_last_active_activity_times", damaged);
    goals.OnRegistSuccess();
    EXPECT_EQ(first.Status, RewardStatus::Rewarded);
    EXPECT_EQ(BagManager::Instance().GetItemNum(reward), held);
    EXPECT_THAT(closed_, IsEmpty());
  }
}

}  // namespace
