/*
 * Checks the daily puzzle from the calendar to the monthly rewards: which level belongs to a date,
 * when a day may be played or must be unlocked, and how collectibles move from a day to its month.
 * The fixture fills the level bank and fixes the local date before start-up; tests then move the
 * date, change remote values and play days through Play() and FinishDaily(). DailyPuzzleManager is
 * a singleton holding the state they inspect, and money, events and analytics are checked beside
 * it. Months are addressed by year and month, reward boxes by an index from 0.
 */
#include "platform/Json.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/daily/DailyPuzzleCollect.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TopLevel.h"

using namespace testing;
using enum DailyLevelState;

namespace {

/// With the default season, 1 September to 31 December 2022, and today 10 October 2022: the daily level of every day
/// is the test grid of the rules fixture, except that of 1 December, which its bank lacks.
class DailyPuzzleTest : public RulesFixture {
 protected:
  void SetUp() override {
    // The date is set before start-up and Init(), so both already run on 10 October.
    SetLocalTime(DateTime(2022, 10, 10, 15, 0));
    Json level = Json::parse(R"({"letters": ["C", "A", "R", "T"], "grid": {"row": 5, "column": 4, "coordinates": [
        ["CART", "0", "0", "H"], ["CAT", "0", "0", "V"], ["TAR", "0", "3", "h"], ["ACT", "4", "0", "H"]]}})");
    Json levels;
    // The season has 30 + 31 + 30 + 31 = 122 days, and a level's id is the number of its day. The
    // id left out for 1 December is 30 + 31 + 30 + 1 = 92.
    for (int id = 1; id <= 122; ++id) {
      level["id"] = id;
      if (id != Daily().GetLevelByDate(DateTime(2022, 12, 1))) levels.push_back(level);
    }
    AddRows("dailycrossdata_en", levels.dump());
    StartUpWithTestLevels();
    Daily().Init();
    UseRemoteValues(R"({"DailyPuzzleV2": {"daily_puzzle_switch": true}})");
    // 29 is the lowest top level at which the daily puzzle is open; at 28 it is still closed.
    SetTopLevel(29);
  }

  static DailyPuzzleManager& Daily() { return DailyPuzzleManager::Instance(); }
  static DailyPuzzleCollect& Collect() { return *Daily().Collect(); }

  /// Plays a day as a tap on it would, and leaves it.
  static void Play(DateTime day) {
    // A game left over from an earlier call is closed first, so GameStarted() afterwards tells
    // whether this day really started.
    if (Game().GameStarted()) Game().OnGameLeave();
    Daily().TryEnterLevel(day);
  }
  // Traces just the words still open, so it also completes a half-played level. It ends by leaving
  // the game, so no game is running when it returns.
  static void FinishDaily() {
    for (const std::string& word : Level().GetUnfinishedWords()) Trace(word);
    Game().OnGameEnd();
    Game().OnGameLeave();
  }
};

TEST_F(DailyPuzzleTest, NumbersTheDaysOfTheSeason) {
  // The time of day does not matter: one minute before midnight still belongs to day 1. Dates
  // outside the season give -1.
  EXPECT_EQ(Daily().GetLevelByDate(DateTime(2022, 9, 1, 23, 59)), 1);
  EXPECT_EQ(Daily().GetLevelByDate(DateTime(2022, 12, 31)), 122);
  EXPECT_EQ(Daily().GetLevelByDate(DateTime(2022, 8, 31)), -1);
  EXPECT_EQ(Daily().GetLevelByDate(DateTime(2023, 1, 1)), -1);
  // Going from level to date clamps instead of failing. Numbers below 1 give the first day, and
  // numbers far past the end give the day after the last, 1 January. Level 40 is 30 days of
  // September plus 10 of October.
  EXPECT_EQ(Daily().GetDateTimeByLevel(0), DateTime(2022, 9, 1));
  EXPECT_EQ(Daily().GetDateTimeByLevel(-4), DateTime(2022, 9, 1));
  EXPECT_EQ(Daily().GetDateTimeByLevel(40), DateTime(2022, 10, 10));
  EXPECT_EQ(Daily().GetDateTimeByLevel(500), DateTime(2023, 1, 1));
  EXPECT_THAT(Daily().GetDailyStatesByDateTime(2022, 11), SizeIs(30));
  EXPECT_THAT(Daily().GetDailyStatesByDateTime(2024, 2), Each(Locked)) << "outside the season";
  // The list has one entry per calendar day even outside the season, so February of the leap year
  // 2024 has 29.
  EXPECT_THAT(Daily().GetDailyStatesByDateTime(2024, 2), SizeIs(29));
  EXPECT_EQ(Daily().BgId(), "3_1");
}

TEST_F(DailyPuzzleTest, OpensAtItsLevelWhenSwitchedOn) {
  EXPECT_TRUE(Daily().IsDailyPuzzleOpen());
  SetTopLevel(28);
  EXPECT_FALSE(Daily().IsDailyPuzzleOpen());
  SetTopLevel(200);
  UseRemoteValues(R"({"DailyPuzzleV2": {"daily_puzzle_switch": false}})");
  EXPECT_FALSE(Daily().IsDailyPuzzleOpen());
}

TEST_F(DailyPuzzleTest, TodayIsPlayedAndWonOnce) {
  AnalyticsCapture analytics;
  EXPECT_EQ(Daily().LevelState(DateTime(2022, 10, 10)), LimitedTimeActive);
  EXPECT_EQ(Daily().LevelState(DateTime(2022, 10, 11)), Locked);
  // The day is passed with 9:30 although the local time is 15:00; only its date counts, for the
  // level number and for the logged d_date alike.
  Play(DateTime(2022, 10, 10, 9, 30));
  ASSERT_EQ(Game().CurGamePlayType(), GamePlayType::DailyV2);
  EXPECT_EQ(Daily().CurLevel(), 40);
  EXPECT_EQ(Daily().AllEnterLevel(), std::vector{40});
  EXPECT_THAT(analytics.Of("daily_puzzle_pro_start"), ElementsAre(R"({"d_date":"20221010"})"));

  // Capturing starts after the level was entered, so the list holds just what the win sends.
  EventCapture events{EventKeys::EventOnDailyLevelComplete, EventKeys::EventOnMainLevelComplete,
                      EventKeys::EventUploadUserData2Server};
  const int topLevel = Record().TopLevel();
  FinishDaily();
  EXPECT_EQ(Record().TopLevel(), topLevel) << "a daily win is no normal level";
  EXPECT_THAT(events.Keys(),
              UnorderedElementsAre(EventKeys::EventOnDailyLevelComplete, EventKeys::EventUploadUserData2Server))
      << "only the month's total is uploaded";
  EXPECT_EQ(Daily().LevelState(DateTime(2022, 10, 10)), Completed);
  EXPECT_TRUE(Daily().IsTodayLevelComplete());
  EXPECT_THAT(analytics.Of("daily_puzzle_pro_completed")[0], HasSubstr(R"("type":"today")"));

  Play(DateTime(2022, 10, 10));
  EXPECT_FALSE(Game().GameStarted()) << "a day that is won cannot be played again";
  EXPECT_THAT(analytics.Of("daily_puzzle_pro_start"), SizeIs(1));
}

TEST_F(DailyPuzzleTest, AMissedDayIsUnlockedWithDiamondsOnlyWhenThereAreEnough) {
  const DateTime missed(2022, 10, 8);
  EXPECT_EQ(Daily().LevelState(missed), WaitToActive);
  // The balance is cleared so that the price shows: 2 diamonds are refused and left untouched,
  // while 4 are accepted and leave 1, which makes the price 3.
  Bag().ClearItem(ItemId::Diamond, false);
  Bag().AddItem(ItemId::Diamond, 2, false);
  Play(missed);
  EXPECT_FALSE(Game().GameStarted());
  EXPECT_EQ(Bag().GetItemNum(ItemId::Diamond), 2);
  EXPECT_EQ(Daily().LevelState(missed), WaitToActive);

  Bag().AddItem(ItemId::Diamond, 2, false);
  Play(missed);
  ASSERT_TRUE(Game().GameStarted());
  EXPECT_EQ(Bag().GetItemNum(ItemId::Diamond), 1);
  EXPECT_EQ(Daily().LevelState(missed), Active);
  FinishDaily();
  EXPECT_EQ(Daily().LevelState(missed), Completed);
  EXPECT_THAT(Daily().UnlockLevels(), IsEmpty());
}

TEST_F(DailyPuzzleTest, AnUnlockWipesTheGridButKeepsTheDaysCollectibles) {
  const DateTime missed(2022, 10, 9);
  Daily().SetUnlockGuide1(true);
  // Half played on its own day, then missed.
  SetLocalTime(DateTime(2022, 10, 9, 20, 0));
  Play(missed);
  Trace("CART");
  // The count is taken from the play instead of being fixed, because the test only needs it to
  // survive the unlock unchanged.
  const int gathered = Daily().GetLevelCollectItemCount(missed);
  Game().OnGameLeave();
  SetLocalTime(DateTime(2022, 10, 10, 8, 0));
  // The remote value switches the price from diamonds to 50 coins. The balance is read after the
  // coins are added, so the check holds whatever the player had before.
  UseRemoteValues(R"({"DailyPuzzleV2": {"daily_puzzle_unlock_type": "2|50"}})");
  Bag().AddItem(ItemId::Coin, 50, false);
  const int coins = Bag().GetItemNum(ItemId::Coin);
  Play(missed);
  ASSERT_TRUE(Game().GameStarted());
  EXPECT_EQ(Bag().GetItemNum(ItemId::Coin), coins - 50);
  EXPECT_THAT(Level().GetUnfinishedWords(), SizeIs(4)) << "the grid starts afresh";
  EXPECT_EQ(Daily().GetLevelCollectItemCount(missed), gathered);
}

TEST_F(DailyPuzzleTest, ADayMissingFromTheBankChargesNothingAndStartsNothing) {
  SetLocalTime(DateTime(2022, 12, 5, 10, 0));
  LogCapture log;
  const int diamonds = Bag().GetItemNum(ItemId::Diamond);
  // Ten more diamonds cover the unlock price of 3, so a refusal cannot come from a lack of money.
  // The failed start must leave the balance as it was and log an error.
  Bag().AddItem(ItemId::Diamond, 10, false);
  Play(DateTime(2022, 12, 1));
  EXPECT_FALSE(Game().GameStarted());
  EXPECT_EQ(Bag().GetItemNum(ItemId::Diamond), diamonds + 10);
  EXPECT_THAT(log.Errors(), Not(IsEmpty()));
  Play(DateTime(2022, 12, 2));
  EXPECT_TRUE(Game().GameStarted()) << "the next start is not ignored";
}

TEST_F(DailyPuzzleTest, CollectiblesCountOncePerReachAndReachTheMonthAtTheWin) {
  const DateTime today(2022, 10, 10);
  Play(today);
  const int first = Daily().DailyCollectItemId();
  ASSERT_NE(first, -1);
  EXPECT_EQ(Level().GetLetterData(first)->GetLetterState(), LetterState::IS_NORMAL);
  // Revealing the same cell twice must count once, and the manager then moves on to another cell
  // that is still closed.
  Reveal({first});
  Reveal({first});
  EXPECT_EQ(Daily().GetLevelCollectItemCount(today), 1) << "a second event for the same cell";
  EXPECT_THAT(Collect().FlyItemList(), ElementsAre(first));
  const int second = Daily().DailyCollectItemId();
  EXPECT_NE(second, first);
  // There may be no further collectible, in which case the id is -1 and there is no cell to look
  // up.
  if (second != -1) EXPECT_EQ(Level().GetLetterData(second)->GetLetterState(), LetterState::IS_NORMAL);

  const int gathered = Daily().GetLevelCollectItemCount(today);
  EXPECT_EQ(Daily().GetDailyCollectCountMonth(2022, 10), 0) << "not before the win";
  FinishDaily();
  // The month takes over the day's count at the win. Finishing the remaining words may gather
  // more, hence the comparison with the day's current count and only a lower bound from before.
  EXPECT_EQ(Daily().GetDailyCollectCountMonth(2022, 10), Daily().GetLevelCollectItemCount(today));
  EXPECT_GE(Daily().GetLevelCollectItemCount(today), gathered);

  SetLocalTime(DateTime(2022, 10, 11, 8, 0));
  Play(DateTime(2022, 10, 11));
  ASSERT_TRUE(Game().GameStarted());
  EXPECT_THAT(Collect().FlyItemList(), IsEmpty()) << "a flight that never ended is forgotten at the next level";
}

TEST_F(DailyPuzzleTest, BoxesOpenAtTheirThresholdsOncePerMonth) {
  AnalyticsCapture analytics;
  // Progress from 15 to 45 passes two thresholds and logs one entry for each. The logged num
  // counts from 1 while the box index counts from 0, so num 2 is box 1. Logging alone stores no
  // progress, so no reward is waiting yet.
  Daily().LogItemProgressToEs(DateTime(2022, 9, 3), 15, 45);
  EXPECT_THAT(analytics.Of("daily_puzzle_pro_reward_on"),
              ElementsAre(R"({"num":1,"d_month":"202209"})", R"({"num":2,"d_month":"202209"})"));
  EXPECT_FALSE(Daily().HasRewardNeedToReceive());
  Daily().SetDailyCollectCountMonth(2022, 9, 45);
  EXPECT_TRUE(Daily().IsBoxCanReceive(2022, 9, 1));
  EXPECT_FALSE(Daily().IsBoxCanReceive(2022, 9, 2));
  EXPECT_FALSE(Daily().IsBoxCanReceive(2022, 10, 0)) << "each month has its own";
  // State 1 marks a box as received. With boxes 0 and 1 taken and box 2 not reached at 45, nothing
  // is left to receive.
  Daily().SetDailyRewardState(2022, 9, 0, 1);
  Daily().SetDailyRewardState(2022, 9, 1, 1);
  EXPECT_FALSE(Daily().IsBoxCanReceive(2022, 9, 0));
  EXPECT_FALSE(Daily().HasRewardNeedToReceive());

  UseRemoteValues(R"({"DailyPuzzleV2": {"daily_puzzle_item_colletcion": "20|40"}})");
  // Two thresholds leave box 3 without one, so even 500 items must not open it.
  Daily().SetDailyCollectCountMonth(2022, 11, 500);
  EXPECT_FALSE(Daily().IsBoxCanReceive(2022, 11, 3)) << "a box without a threshold stays shut";
}

TEST_F(DailyPuzzleTest, TakesTheServersValuesOfWellFormedKeys) {
  EventCapture redraw{EventKeys::DailyPuzzelDateSever2Client};
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::DailyV2RewardedState,
                    UserDataTexts{{"DDailyRewardState_20220901_2", "1"}, {"DDailyRewardState_20220901", "1"}});
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::DailyV2ItemsProgress,
                    UserDataTexts{{"DDailyCollectCountMonth_20221001", "33"}, {"DDailyCollectCountMonth_x", "4"}});
  EXPECT_EQ(Daily().GetDailyRewardState(2022, 9, 2), 1);
  EXPECT_EQ(Daily().GetDailyCollectCountMonth(2022, 10), 33);
  // One redraw follows per patch event, not per entry.
  EXPECT_THAT(redraw.Events(), SizeIs(2));
  const LocalData local = Daily().GetLocalData();
  EXPECT_EQ(local.size(), 5u * 5) << "the four months and the first day after them, as the sync has always sent";
  EXPECT_EQ(std::get<std::string>(local.at("DDailyCollectCountMonth_20221001").value), "33");
}

TEST_F(DailyPuzzleTest, ALanguageChangeClearsTheLevelAndTheDaysInProgress) {
  const DateTime today(2022, 10, 10);
  Play(today);
  Trace("CART");
  // The count is set by hand so that the 0 expected below proves a reset, whatever CART had
  // gathered.
  Daily().SetCollectItemCount(today, 3);
  EventCenter::Send(MultiLanguageEvent::LanguageChange, std::string("es"));
  EXPECT_THAT(Daily().LevelCompleteWords(), IsEmpty());
  EXPECT_EQ(Daily().DailyCollectItemId(), -1);
  EXPECT_EQ(Daily().GetLevelCollectItemCount(today), 0);
}

TEST_F(DailyPuzzleTest, TheButtonsDayFlagStartsAfreshEachDay) {
  Daily().SetDailyBtnClickToday(true);
  EXPECT_TRUE(Daily().DailyBtnClickToday());
  // Just over nine hours have passed since the click, so the flag follows the calendar day and not
  // a span of 24 hours.
  SetLocalTime(DateTime(2022, 10, 11, 0, 1));
  EXPECT_FALSE(Daily().DailyBtnClickToday());
}

}  // namespace
