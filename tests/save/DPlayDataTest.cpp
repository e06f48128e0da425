/*
 * Checks the player's saved progress, daily wins, purchases and level logs, with the real
 * configuration tables and a local clock set by the test. Most tests change the shared DPlayData
 * and then read it back through its getters or through Prefs. Where a restart matters, a second
 * DPlayData is initialised over the same preferences. Purchases and server patches are followed
 * through EventCenter.
 */
#include "save/DPlayData.h"

#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "platform/Prefs.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "ui/notice/DFuncOpen.h"

namespace {

class DPlayDataTest : public testing::Test {
 protected:
  DPlayDataTest() {
    // The date and the tables are in place before Init, which starts from both.
    SetLocalTime({2027, 1, 4, 10});
    LoadRealTables();
    play.Init();
  }

  DPlayData& play = DPlayData::Instance();
};

}  // namespace

TEST_F(DPlayDataTest, EveryWinMovesOnOneLevelThroughAllGroups) {
  for (const DataLevelgroup* group : ConfigChapterList::GetLevelGroupList()) {
    for (int level = group->BaseLevel; level <= group->LastLevel; ++level) {
      ASSERT_EQ(play.TopLevel(), level);
      ASSERT_EQ(play.GetTopLevelGroupSequence(), group->id);
      ASSERT_FALSE(play.ExceedTopLevel() || play.AllLevelGroupFinished());
      play.IncrementLevel();
    }
    // Winning the last level is not enough to move on: the group has to be recorded as complete
    // before the next group's first level becomes the top one.
    play.RecordLevelGroupComplete();
  }

  // A new object has just the stored values to go by, so this shows that the final position was
  // saved.
  DPlayData restarted;
  restarted.Init();
  EXPECT_EQ(restarted.TopLevel(), ConfigChapterList::GetMaxLevelId() + 1);
  EXPECT_TRUE(restarted.ExceedTopLevel() && restarted.AllLevelGroupFinished());
}

TEST_F(DPlayDataTest, AStoredLevelPastItsGroupIsClampedInMemoryOnly) {
  // Far past the end of the first group. The getter gives that group's last level, while the
  // stored 99 is left alone.
  Prefs::SetInt("play_main__progress_level", 99);
  play.UpdateLevelInfo(false);
  EXPECT_EQ(play.TopLevel(), ConfigChapterList::GetGroupItemByIndex(0)->LastLevel);
  EXPECT_EQ(Prefs::GetInt("play_main__progress_level"), 99);
}

TEST_F(DPlayDataTest, MovingThePositionKeepsEarlierCompletionTimes) {
  LogCapture log;
  EXPECT_EQ(play.GetLevelGroupCompleteTime(0), 0);
  play.SetCompletedLevelGroupCount(3);
  Clock::Advance(10s);
  // Going back to 1 and on to 2 happens 10 s later, yet group 0 must keep the time of its first
  // completion.
  play.SetCompletedLevelGroupCount(1);
  play.SetCompletedLevelGroupCount(2);
  EXPECT_EQ(play.GetLevelGroupCompleteTime(0), Clock::UnixSeconds() - 10);
  // A group with no recorded time, such as index 9, gives the present time here, whereas before
  // any completion the answer was 0.
  EXPECT_EQ(play.GetLevelGroupCompleteTime(9), Clock::UnixSeconds());
}

TEST_F(DPlayDataTest, TodaysWinsRestartAtMidnightAndAtTheNextDaysStart) {
  TimerManager::Instance().Init();
  play.AddTodayGameWinTimes();
  Clock::Advance(24h);
  // The day change reaches the running object through a timer update.
  TimerManager::Instance().Update(1s);
  EXPECT_EQ(play.TodayGameWinTimes(), 0);

  play.AddTodayGameWinTimes();
  // A second start on the same day must keep the count.
  DPlayData().Init();
  EXPECT_EQ(play.TodayGameWinTimes(), 1);
  Clock::Advance(24h);
  // No timer update follows this second day change, so the reset does not depend on one. The count
  // is read through the first object, which sees what the new one did.
  DPlayData().Init();
  EXPECT_EQ(play.TodayGameWinTimes(), 0);
}

TEST_F(DPlayDataTest, APurchaseIsBookedAndUploaded) {
  std::vector<UserDataTexts> uploads;
  EventCenter::AddListener(EventKeys::EventUploadUserData2Server, nullptr,
                           [&](const EventObj& event) { uploads.push_back(event.Param2.As<UserDataTexts>()); });
  // Zero and negative amounts are ignored. The other two make 4.5 + 0.49 = 4.99 in total, with one
  // upload each.
  for (const float amount : {4.5f, 0.0f, -1.0f, 0.49f}) play.AddCost(amount);

  EXPECT_EQ(play.MaxCost(), 4.5f);
  EXPECT_EQ(play.TotalCostTimes(), 2);
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1], (UserDataTexts{{"totalCost", "4.99"}, {"lastCostTime", std::to_string(Clock::UnixSeconds())}}));
}

TEST_F(DPlayDataTest, APatchValueThatDoesNotParseLeavesTheStoredOne) {
  LogCapture log;
  play.AddCost(5);
  play.SetTopLevelMain(7);
  int changes = 0;
  // Added after AddCost, so that the purchase itself is not counted among the changes.
  EventCenter::AddListener(PlayDataEvents::CostInfoChange, nullptr, [&] { ++changes; });

  // Each value is taken on its own: the bad total is dropped and 5 stays, while the time beside it
  // is stored. That time does not fit in 32 bits.
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::Cost,
                    UserDataTexts{{"totalCost", "lots"}, {"lastCostTime", "5000000000"}});
  // A level must be a whole number, so 1.5 is refused rather than cut to 1.
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::LevelProgressNormal,
                    UserDataTexts{{"LevelProgressMain", "1.5"}});

  EXPECT_EQ(play.TotalCost(), 5);
  EXPECT_EQ(play.LastCostTime(), 5000000000);
  EXPECT_EQ(play.TopLevelMain(), 7);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(DPlayDataTest, LevelLogsKeepTheirStoredKeys) {
  play.OnHintUseSuccess(HINT_BTN_TYPE::HINT_2);
  play.SetLevelCostTime(12, 40);
  play.IncrementGameLeaveCount(5);
  play.IncrementGameLeaveCount(5);
  // These names are what saved games hold, so a change to one would lose the player's counts. The
  // prefixes differ from log to log.
  EXPECT_EQ(Prefs::GetInt("play_main__user_1_hint_30104_use"), 1);
  EXPECT_EQ(Prefs::GetInt("user_level_cost_time_log_12"), 40);
  EXPECT_EQ(Prefs::GetString("play_main__game_level_leave_data"), R"({"5":2})");
}

TEST_F(DPlayDataTest, TheFootprintAlbumOpensOnceFromTheFirstLevel) {
  DFuncOpen::Init();
  DFuncOpen::CheckFuncOpen();
  EXPECT_EQ(Prefs::GetString("game_func__open_arr"), "AQEAAAA=");
  // Opening a function does not mark it as clicked; the two are kept apart.
  EXPECT_FALSE(DFuncOpen::IsFuncClicked(DFuncOpen::Func_FootPrint));
}
