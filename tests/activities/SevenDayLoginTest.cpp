/*
 * Takes the seven-day login reward through a player's week: opening at the required level,
 * counting the days played, claiming, syncing with the backend and closing. The local clock is set
 * by hand, and timers and frames are then run so that the activity notices the new day. State is
 * read from the running activity's details, one status a day, while rewards are checked in the
 * bag. Stored records are written before NewActivityManager's Init, which loads them.
 */
#include <gmock/gmock.h>

#include "activities/core/NewActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "support/ActivityPlayer.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

class SevenDayLoginTest : public Test {
 protected:
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    // Keeps the last texts uploaded for this reward module and ignores the uploads of other
    // modules.
    EventCenter::AddListener(EventKeys::EventUploadUserData2Server, nullptr, [this](const EventObj& event) {
      if (event.Param1.As<UserDataModule>() == UserDataModule::Day7AcRewardDays)
        uploaded_ = event.Param2.As<UserDataTexts>();
    });
  }
  static Activity7DayRewardManager& Login() {
    return *NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
        NewActivityType::TYPE_7DAYS_LOGIN);
  }
  static ActivityData& Run() { return *Login().Activity(); }
  // Statuses in the order of the days, so a whole week can be compared in one line.
  static std::vector<RewardStatus> Days() {
    std::vector<RewardStatus> days;
    for (const auto& detail : Run().Details) days.push_back(detail->Status);
    return days;
  }
  // Setting the clock alone counts nothing: the timers need an update and the activity some
  // frames. The last test shows the count going from 0 to 1 only once frames have run.
  static void StartOn(DateTime time) {
    SetLocalTime(time);
    TimerManager::Instance().Update(1s);
    RunFrames(0.6s);
  }

  UserDataTexts uploaded_;
};

constexpr auto L = RewardStatus::Lock, C = RewardStatus::Claim, R = RewardStatus::Rewarded;

TEST_F(SevenDayLoginTest, StartsWhenThePlayerReachesItsLevelAndCountsEachDayPlayed) {
  NewActivityManager::Instance().Init();
  EXPECT_FALSE(Login().IsAcOpen());
  SetTopLevel(8);
  // Raising the level is followed by its event and frames; the activity was still closed after
  // Init.
  EventCenter::Send(EventKeys::EventOnLevelUp);
  RunFrames(0.6s);
  ASSERT_TRUE(Login().IsAcOpen());
  // Its week starts now, however old the table's start is.
  EXPECT_EQ(Run().StartTime(), DateTime(2027, 1, 4, 10).ToUtc().UnixSeconds());
  // The first day counts in full although it starts at 10:00, so the seventh ends at midnight
  // after January 10.
  EXPECT_EQ(Run().CloseTime(), DateTime(2027, 1, 11).ToUtc().UnixSeconds());
  EXPECT_EQ(Login().GetLoginDays(), 1);
  EXPECT_THAT(Days(), ElementsAre(C, L, L, L, L, L, L));
  EXPECT_TRUE(Login().CanShowActivityPanel());

  // Two days claimable are summed by item.
  StartOn(DateTime(2027, 1, 5, 9));
  EXPECT_EQ(Login().GetLoginDays(), 2);
  EXPECT_THAT(Login().GetRewards(), Optional(ElementsAre(Hint{1, 100}, Hint{30101, 1})));
  // Each day is claimed by itself, then OnGetReward gets the total. The upload carries that total,
  // 2, as text.
  for (ActivityDetail* day : Login().GetCanClaimDetail()) EXPECT_TRUE(day->GetReward(true));
  Login().OnGetReward(2);
  EXPECT_THAT(uploaded_, ElementsAre(Pair("Activity7DayLoginReward_RewardDays", "2")));
  EXPECT_FALSE(Login().CanClaimReward());

  // Days played count, not days passed.
  StartOn(DateTime(2027, 1, 8, 9));
  // January 8 is the fifth day of the run but only the third one played, so day three opens and
  // days four and five stay locked.
  EXPECT_EQ(Login().GetLoginDays(), 3);
  EXPECT_THAT(Days(), ElementsAre(R, R, C, L, L, L, L));
  // Put back to a day already counted, it counts nothing.
  StartOn(DateTime(2027, 1, 5, 9));
  EXPECT_EQ(Login().GetLoginDays(), 3);
}

TEST_F(SevenDayLoginTest, ABackendCountOfAllDaysMarksThemWithoutGranting) {
  SetTopLevel(8);
  NewActivityManager::Instance().Init();
  RunFrames(0.6s);
  const int coins = BagManager::Instance().GetItemNum(ItemId::Coin);
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::Day7AcRewardDays,
                    UserDataTexts{{"Activity7DayLoginReward_RewardDays", "5"}});
  // A count short of seven is remembered but leaves the days as they were. Only the full count of
  // 7 marks them rewarded, and the unchanged coins prove that nothing was granted.
  EXPECT_EQ(Login().RewardedDays(), 5);
  EXPECT_THAT(Days(), ElementsAre(C, L, L, L, L, L, L));
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::Day7AcRewardDays,
                    UserDataTexts{{"Activity7DayLoginReward_RewardDays", "7"}});
  EXPECT_THAT(Days(), Each(R));
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), coins);
  EXPECT_TRUE(Login().AllRewarded());
}

TEST_F(SevenDayLoginTest, AWeekThatEndedWhileTheGameWasClosedGrantsWhatWasLeftAndStartsAnother) {
  ADataPersistance module{std::string(Activity7DayRewardManager::ModuleKey)};
  // A run begun on December 20 is over by January 4. The records describe six days played, five of
  // them rewarded and detail 100106 still unclaimed.
  module.SaveData("101_1001_real_open_time", DateTime(2026, 12, 20, 10).ToUtc().UnixSeconds());
  module.SaveData(AActivityBase::activityOpenedKey, std::vector{1001});
  module.SaveData(AActivityBase::lastActiveActivityId, 1001);
  module.SaveData(AActivityBase::lastActiveActivityTimes, 1);
  module.SaveData(AActivityBase::noClaimDetails, std::vector{100106});
  // The record is the last counted date and the number of days, parted by a bar.
  module.SaveData(Activity7DayRewardManager::LoginTotalDays, std::string("12/26/2026 12:00:00 AM|6"));
  for (int day = 100101; day <= 100105; ++day) module.SaveData(fmt::format("1001_{0}_rewarded", day), true);
  SetTopLevel(8);
  const int diamonds = BagManager::Instance().GetItemNum(ItemId::Diamond);

  NewActivityManager::Instance().Init();
  RunFrames(0.6s);
  // The 5 diamonds are the unclaimed sixth day's reward. They are granted while the old run
  // closes, and a new one then starts at the current time with one day counted.
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Diamond), diamonds + 5);
  EXPECT_EQ(Run().StartTime(), DateTime(2027, 1, 4, 10).ToUtc().UnixSeconds());
  EXPECT_EQ(Login().GetLoginDays(), 1);
  EXPECT_THAT(Days(), ElementsAre(C, L, L, L, L, L, L));
}

TEST_F(SevenDayLoginTest, AnUnreadableRecordCountsAsNone) {
  // The date is readable but the count is not, so the record as a whole is dropped. The count
  // reads 0, and today is then counted as the first day.
  ADataPersistance(std::string(Activity7DayRewardManager::ModuleKey))
      .SaveData(Activity7DayRewardManager::LoginTotalDays, std::string("12/31/2026|many"));
  SetTopLevel(8);
  NewActivityManager::Instance().Init();
  EXPECT_EQ(Login().GetLoginDays(), 0);
  RunFrames(0.6s);
  EXPECT_EQ(Login().GetLoginDays(), 1);
}

}  // namespace
