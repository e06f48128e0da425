/*
 * Puts small made-up table rows behind an activity type and checks the times, step states and
 * rewards that come out of them. Some tests build a single activity with Timed and read its runs
 * straight from it. Others go through Register, which hands the type to the activity manager, and
 * then move the clock and tick or send events. The rows have to be in the tables before the
 * objects that read them are made. The last test parses reward rules as plain text, without an
 * activity.
 */
#include <gmock/gmock.h>

#include "activities/core/AActivityBase.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/race/RankConditions.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TopLevel.h"
#include "ui/notice/NoticeManager.h"

using namespace testing;

namespace {

// The reward test spells this number out in its notice path, Home.Events.Activity.901.7.50.Reward,
// so the two change together.
constexpr int kType = 901;

/// A type of our own, with whatever rows a test gives it.
class TestActivity : public AActivityBase {
 public:
  TestActivity() : AActivityBase("TestActivity", kType) {}
  void AfterActivityConfigOverrideSuccess() override {}
};

class ActivityRecordsTest : public Test {
 protected:
  void SetUp() override {
    // This Monday morning is the present for the table of runs below; tests that need another
    // moment move the clock themselves.
    StartLoggedInPlayer();  // Monday 2027-01-04 10:00
    NoticeManager::Instance().Init();
    BagManager::Instance().Init();
  }

  /// Registers the type with one activity of these fields, its steps given as reward rules.
  TestActivity& Register(const std::string& activityFields, std::vector<std::string> rules = {},
                         const std::string& typeFields = R"("close_auto_reward": 1)") {
    // Step i gets the id 50 + i and the reward 1|10 * (i + 1), so two rules give steps 50 and 51
    // with 1|10 and 1|20. The ids are gathered beside the rows because the activity names its
    // steps by id. Rules go into the JSON unescaped, so they must not hold quotes or backslashes.
    std::string details = "[", ids;
    for (std::size_t i = 0; i < rules.size(); ++i) {
      details += fmt::format(R"({0}{{"id": {1}, "reward_rule": "{2}", "rewards": ["1|{3}"]}})", i ? "," : "", 50 + i,
                             rules[i], 10 * (i + 1));
      ids += fmt::format("{0}{1}", i ? "," : "", 50 + i);
    }
    AddRows("activity_type_list", fmt::format(R"([{{"id": {0}, {1}}}])", kType, typeFields));
    AddRows("activity_details", details + "]");
    // The caller's fields are pasted in as bare JSON members at the end of the row, so they bring
    // their own quotes and inner commas but no trailing comma.
    AddRows("activity_list",
            fmt::format(R"([{{"id": 7, "activity_type": {0}, "is_active": 1, "details": [{1}], {2}}}])", kType, ids,
                        activityFields));
    NewActivityManager::Instance().Init();
    auto manager = std::make_unique<TestActivity>();
    // The reference is taken before the move, since the pointer is empty afterwards. The object
    // itself stays where it is and now belongs to the manager.
    TestActivity& registered = *manager;
    NewActivityManager::Instance().RegistActivityManager(std::move(manager));
    return registered;
  }
  static ActivityData& Activity(TestActivity& type) { return *type.ActivityDatas().front(); }
  // Looks the type up in the manager at each call, so it works only after Register.
  static void Tick() { type().Tick(); }
  static TestActivity& type() { return *NewActivityManager::Instance().GetActivityManagerByType<TestActivity>(kType); }

  /// An activity of the type from a row of these fields, under an id of its own, with its times worked out; the type
  /// is not registered.
  std::unique_ptr<ActivityData> Timed(const std::string& fields) {
    // The type and its row are made once and shared by later calls, while each call takes the next
    // activity id: 11, 12 and so on. The fixture owns the type, so it outlives the activities held
    // in a test's body.
    if (!timed_) {
      AddRows("activity_type_list", fmt::format(R"([{{"id": {0}}}])", kType));
      timed_ = std::make_unique<TestActivity>();
    }
    AddRows("activity_list",
            fmt::format(R"([{{"id": {0}, "activity_type": {1}, "is_active": 1, {2}}}])", ++timedId_, kType, fields));
    auto activity = std::make_unique<ActivityData>(*DataActivity_List::Get(timedId_), *timed_);
    activity->InitTimeInfo();
    return activity;
  }

 private:
  std::unique_ptr<TestActivity> timed_;
  int timedId_ = 10;
};

// repeat_times counts the runs after the first, so 0 gives one run and 2 gives three; time_type 1
// makes the lengths whole days. In the second case the first run lasts from 1 January 15:00 to
// midnight, its cooling fills the 2nd, the second run fills the 3rd, and the last cooling ends the
// period at the start of the 5th.
TEST_F(ActivityRecordsTest, RunsFollowTheirLengthsCoolingsAndRepeats) {
  // closeTime ends the whole period, while runStart and runClose bound the run that is current at
  // the test's clock. That run may already have closed and be cooling.
  struct Case {
    const char* fields;
    int totalTimes;
    int64_t closeTime;
    int64_t runStart, runClose;
  };
  // The endless case counts from the midnight before its 22:00 start. A run and its cooling take
  // two days and 3.4 / 2 is 1.7, so one whole cycle has passed and the second run, on the 3rd, is
  // reported.
  const Case cases[] = {
      // One run of two days, from the table's start.
      {R"("open_time": "2027-01-03 00:00:00", "repeat_times": 0, "duration_time": [2], "time_type": 1)", 1,
       LocalSeconds(2027, 1, 5), LocalSeconds(2027, 1, 3), LocalSeconds(2027, 1, 5)},
      // Two runs of a day with a day's cooling: the trailing cooling counts towards the period.
      {R"("open_time": "2027-01-01 15:00:00", "repeat_times": 1, "duration_time": [1, 1],
          "repeat_cooling_time": [1, 1], "time_type": 1)",
       2, LocalSeconds(2027, 1, 5), LocalSeconds(2027, 1, 3), LocalSeconds(2027, 1, 4)},
      // A start at 15:00 ends the first day's run at midnight.
      {R"("open_time": "2027-01-04 08:00:00", "repeat_times": 2, "duration_time": [1, 1, 1], "time_type": 1)", 3,
       LocalSeconds(2027, 1, 7), LocalSeconds(2027, 1, 4, 8), LocalSeconds(2027, 1, 5)},
      // No lengths: one run spans the period.
      {R"("open_time": "2027-01-02 00:00:00", "close_time": "2027-01-09 00:00:00")", 1, LocalSeconds(2027, 1, 9),
       LocalSeconds(2027, 1, 2), LocalSeconds(2027, 1, 9)},
      // Endless, a day on and a day off, 3.4 days in: run 2, which has closed.
      {R"("open_time": "2027-01-01 22:00:00", "repeat_times": -1, "duration_time": [1], "repeat_cooling_time": [1],
          "time_type": 1)",
       std::numeric_limits<int>::max(), LocalSeconds(2027, 1, 1) + std::numeric_limits<int>::max(),
       LocalSeconds(2027, 1, 3), LocalSeconds(2027, 1, 4)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.fields);
    const auto activity = Timed(test.fields);
    EXPECT_EQ(activity->ActivityTotalTimes, test.totalTimes);
    EXPECT_EQ(activity->CloseTime(), test.closeTime);
    EXPECT_EQ(activity->DurStartTime(), test.runStart);
    EXPECT_EQ(activity->DurCloseTime(), test.runClose);
  }
}

// A repeat count r gives r + 1 runs elsewhere; at the largest int that sum would overflow, so the
// total has to stay at the largest int. The second row's lengths of 1e30 fit neither int nor
// int64_t.
TEST_F(ActivityRecordsTest, ARunNumberOfAnyStoredSizeCostsNoMoreThanItsListsAndNothingOverflows) {
  constexpr int kBig = std::numeric_limits<int>::max();
  const struct {
    const char* fields;
    int totalTimes;
  } cases[] = {
      // Repeated as often as an int goes, with lengths for three runs: the fourth and later last no time.
      {R"("open_time": "2027-01-01 00:00:00", "repeat_times": 2147483647, "duration_time": [1, 1, 1],
          "time_type": 1)",
       kBig},
      // Endless, with lengths that no int holds: its runs never come round.
      {R"("open_time": "2027-01-01 00:00:00", "repeat_times": -1, "duration_time": [1e30], "repeat_cooling_time": [1e30])",
       kBig},
  };
  // Keeps the activities past the loop, because the first one is examined again after it.
  std::vector<std::unique_ptr<ActivityData>> activities;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fields);
    ActivityData& activity = *activities.emplace_back(Timed(test.fields));
    EXPECT_EQ(activity.ActivityTotalTimes, test.totalTimes);
    // Under the sanitizers, an overflow on the way aborts.
    activity.GetActivityDurTimeByTimes(kBig);
    activity.ForceCalculateActivityDurTime();
  }
  // The first table's runs after the third start where it ends, whatever their number.
  ActivityData& first = *activities.front();
  // Three lengths of a day without cooling fill 1 to 3 January, so run 4 starts on the 4th and run
  // 2147483647 gives the same times. Stepping through the runs one by one would reach the same
  // answer only after some two thousand million rounds.
  EXPECT_EQ(first.GetActivityDurTimeByTimes(kBig), first.GetActivityDurTimeByTimes(4));
  EXPECT_EQ(std::get<0>(first.GetActivityDurTimeByTimes(4)), LocalSeconds(2027, 1, 4));
}

// Weekdays count from Monday as 1: 6 and 7 are the weekend, 3 is Wednesday.
TEST_F(ActivityRecordsTest, WeekSchedulesJoinWholeDaysAndEndAtMidnightWithoutAnEnd) {
  SetLocalTime(DateTime(2027, 1, 6, 10));  // a Wednesday
  const auto weekend = Timed(R"("open_time": "2027-01-04 00:00:00", "open_week": [6, 7],
      "open_week_time": ["0-24", "0-24"], "repeat_times": -1, "duration_time": [7], "time_type": 1)");
  // The pair holds seconds from today's midnight: Wednesday the 6th plus 3 days is Saturday the
  // 9th, plus 5 days is Monday the 11th. The two full days touch, so they come out as one span and
  // not as two runs.
  EXPECT_EQ(weekend->GetNearlyWeekTime(), (std::pair<int64_t, int64_t>{3 * 86400, 5 * 86400}));
  EXPECT_EQ(weekend->DurStartTime(), LocalSeconds(2027, 1, 9));
  EXPECT_EQ(weekend->DurCloseTime(), LocalSeconds(2027, 1, 11));
  EXPECT_FALSE(weekend->IsActiveToday());

  const auto evening = Timed(R"("open_time": "2027-01-01 00:00:00", "open_week": [3], "open_week_time": ["10"],
      "repeat_times": -1, "duration_time": [7], "time_type": 1)");
  // A lone 10 gives a start hour and no end, so the run closes at the next midnight. The clock
  // stands exactly on 10:00, which shows that the first second belongs to the run.
  EXPECT_EQ(evening->DurStartTime(), LocalSeconds(2027, 1, 6, 10));
  EXPECT_EQ(evening->DurCloseTime(), LocalSeconds(2027, 1, 7));
  EXPECT_TRUE(evening->IsRunning());
}

// The clock is put exactly on close_time, the one moment at which the two bounds give different
// answers.
TEST_F(ActivityRecordsTest, TheRewardWindowIncludesItsEndWhileThePeriodDoesNot) {
  TestActivity& type =
      Register(R"("open_time": "2027-01-04 00:00:00", "close_time": "2027-01-04 12:00:00")", {"toplevel:1"});
  ActivityData& activity = Activity(type);
  SetLocalTime(DateTime(2027, 1, 4, 12));
  EXPECT_TRUE(activity.CanGetReward());
  EXPECT_FALSE(activity.IsOpen());
  EXPECT_TRUE(activity.IsOver());
}

// The run lasts from 10:30 to 11:30, as the 3600 are seconds when no time_type is given. The ticks
// at 10:30:02 and 11:31 come after the exact moments of change, so comparing for equality would
// miss both. Each tick is doubled to show that its event does not repeat.
TEST_F(ActivityRecordsTest, ARunIsReportedOpenOnceWhenATickMissesItsFirstSecond) {
  std::vector<int> opened, closed;
  // Listening starts before Register, so an event sent too early, even during registration, would
  // fail the first check.
  EventCenter::AddListener(EventKeys::EventOnActivityOpen, nullptr, [&](const EventObj& event) {
    opened.push_back(event.Param1.As<ActivityData*>()->ActivityId);
  });
  EventCenter::AddListener(EventKeys::EventOnActivityClose, nullptr, [&](const EventObj& event) {
    closed.push_back(event.Param1.As<ActivityData*>()->ActivityId);
  });
  Register(R"("open_time": "2027-01-04 10:30:00", "repeat_times": 0, "duration_time": [3600])");
  Tick();
  EXPECT_THAT(opened, IsEmpty());
  SetLocalTime(DateTime(2027, 1, 4, 10, 30).AddSeconds(2));
  Tick();
  Tick();
  EXPECT_THAT(opened, ElementsAre(7));
  SetLocalTime(DateTime(2027, 1, 4, 11, 31));
  Tick();
  Tick();
  EXPECT_THAT(closed, ElementsAre(7));
}

TEST_F(ActivityRecordsTest, AStepGoesFromLockToClaimToRewardedAndIsGrantedOnce) {
  TestActivity& type = Register(R"("open_time": "2027-01-01 00:00:00", "repeat_times": -1, "duration_time": [1],
                                  "time_type": 1)",
                                {"toplevel:5", "item:30101_2", "nonsense:3", "toplevel"});
  ActivityData& activity = Activity(type);
  // Must stop the test on failure, because the lines below index up to 3.
  ASSERT_EQ(activity.Details.size(), 4u);
  ActivityDetail& level = *activity.Details[0];
  ActivityDetail& item = *activity.Details[1];
  EXPECT_EQ(level.Status, RewardStatus::Lock);
  EXPECT_FALSE(level.GetReward(true));

  // The level is set before the event goes out, since the step is judged again on the event and
  // has to find the new level then.
  SetTopLevel(5);
  EventCenter::Send(EventKeys::EventOnLevelUp);
  EXPECT_EQ(level.Status, RewardStatus::Claim);
  EXPECT_TRUE(NoticeManager::Instance().IsNotice("Home.Events.Activity.901.7.50.Reward"));
  // Read before the first claim and compared after the second, so a double grant would show as
  // coins + 20.
  const int coins = BagManager::Instance().GetItemNum(ItemId::Coin);
  EXPECT_THAT(level.GetReward(true), Optional(ElementsAre(Hint{1, 10})));
  EXPECT_FALSE(level.GetReward(true));
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), coins + 10);
  EXPECT_EQ(level.Status, RewardStatus::Rewarded);
  EXPECT_FALSE(NoticeManager::Instance().IsNotice("Home.Events.Activity.901.7.50.Reward"));

  // Only a change of that item looks at the item again.
  BagManager::Instance().AddItem(30102, 5, true);
  // Item 30102 is not the one named in item:30101_2, so the step stays locked; two of 30101 then
  // meet the rule exactly.
  EXPECT_EQ(item.Status, RewardStatus::Lock);
  BagManager::Instance().AddItem(30101, 2, true);
  EXPECT_EQ(item.Status, RewardStatus::Claim);

  // An unknown key is left out; a pair without a value keeps its step locked.
  EXPECT_EQ(activity.Details[2]->Status, RewardStatus::Claim);
  // With nonsense:3 left out, its step has no condition and counts as reached. The bare toplevel
  // is a known key that cannot be read, and that holds its step back.
  EXPECT_EQ(activity.Details[3]->Status, RewardStatus::Lock);
}

// Blanks around keys and values are dropped. Keys are matched by case, so Toplevel is an unknown
// key: it is skipped without setting malformed.
TEST(ConditionUtilTest, ReadsPairsInOrderAndSkipsWhatItCannotRead) {
  LogCapture logs;
  auto parsed = ConditionUtil::ParseConditions(" toplevel : 30 | item:30101_5|Toplevel:3");
  ASSERT_EQ(parsed.conditions.size(), 2u);
  // A cast to a reference throws on a wrong type, so the order of the condition types is checked
  // along with their values.
  EXPECT_EQ(dynamic_cast<TopLevelCondition&>(*parsed.conditions[0]).targetTopLevel, 30);
  EXPECT_EQ(dynamic_cast<ItemCondition&>(*parsed.conditions[1]).targetHint, (Hint{30101, 5}));
  EXPECT_FALSE(parsed.malformed);

  // Three ways to be unreadable: a value that is no number, an item without its count, and a key
  // without a value.
  for (const char* text : {"toplevel:x", "item:5", "loginDays"}) {
    EXPECT_TRUE(ConditionUtil::ParseConditions(text).malformed) << text;
  }
  EXPECT_TRUE(ConditionUtil::ParseConditions("").conditions.empty());
  // A level target of -1 counts as not reached rather than as passed by every level, while a
  // login-day target of 0 is reached at once.
  EXPECT_FALSE(TopLevelCondition(-1).IsReached());
  EXPECT_TRUE(AfterLoginDayCondition(0).IsReached());
  EXPECT_FALSE(WeekendRankCondition(1).IsReached());
}

}  // namespace
