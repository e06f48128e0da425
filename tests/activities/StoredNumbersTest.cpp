/*
 * Writes damaged numbers straight into the stored settings and checks that the activity records
 * read them as absent. Each bad value must give the record's default and one logged error, while
 * values in range pass unchanged and log nothing. The first test runs a table of cases against
 * shared records; the second builds a weekend collection and a butterfly order over bad values.
 */
#include <gmock/gmock.h>

#include <climits>

#include "activities/butterfly/ButterFlyManager.h"
#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "activities/wheel/WheelRecords.h"
#include "platform/Prefs.h"
#include "save/SettingsX.h"
#include "support/ActivityPlayer.h"
#include "support/LogCapture.h"

using namespace testing;

namespace {

class StoredNumbersTest : public Test {
 protected:
  void SetUp() override { StartActivityPlayer(); }
};

// The records of the piggy bank, the prize wheel and collect letters: a number out of what the game writes, or a
// text where a number belongs, reads as absent and is logged in one error line, however often it is read.
TEST_F(StoredNumbersTest, ARecordsNumberOutOfItsRangeReadsAsAbsentAndIsLoggedOnce) {
  // One row of the table: store writes the raw value past the record's own setters, and read
  // fetches it through the record. Read returns a wide integer so that numbers, list sizes and
  // yes-or-no checks fit one type; the day of the year, for one, is checked as 1 for lying within
  // 1 to 366.
  struct Case {
    const char* name;
    std::function<void()> store;
    std::function<int64_t()> read;
    int64_t expected;
    bool logged;
  };
  auto& bank = DActivityCoinBank::Instance();
  auto& wheel = DPrizeWheel::Instance();
  auto& letters = DCollectLetter::Instance();
  // For a logged case the expected value is the record's default, which is not 0 everywhere: the
  // check level and the run count fall back to 1. A value may fit its type and still be refused,
  // as the largest int of coins is. The keys are written out in full, so renaming one in a record
  // breaks its case here.
  const Case cases[] = {
      {"a bank level in range", [] { Prefs::SetInt("ActivityCoinBank__CurCoinBankLevel", 3); },
       [&] { return bank.CurrentCoinBankLevel(); }, 3, false},
      {"a negative bank level", [] { Prefs::SetInt("ActivityCoinBank__CurCoinBankLevel", -4); },
       [&] { return bank.CurrentCoinBankLevel(); }, 0, true},
      {"the largest int of coins", [] { Prefs::SetInt("ActivityCoinBank__CurCoinBankCoin", INT_MAX); },
       [&] { return bank.CurrentCoinBankCoin(); }, 0, true},
      {"a text for the repeats", [] { Prefs::SetString("ActivityCoinBank__CoinBankRepeatTimes", "9999999999"); },
       [&] { return bank.CoinBankRepeatTimes(); }, 0, true},
      {"an open time in 2200", [] { SettingsX::SetLong("ActivityCoinBank__CoinBankOpenTime", 7'258'118'400); },
       [&] { return bank.CoinBankOpenTime(); }, 0, true},
      {"an open time in 2027", [] { SettingsX::SetLong("ActivityCoinBank__CoinBankCloseTime", 1'800'000'000); },
       [&] { return bank.CoinBankCloseTime(); }, 1'800'000'000, false},
      {"negative draws", [] { Prefs::SetInt("prize_wheel__draw_count", -1); }, [&] { return wheel.DrawCount(); }, 0,
       true},
      {"a day 400 of the year", [] { Prefs::SetInt("prize_wheel__last_day", 400); },
       [&] { return wheel.LastDay() >= 1 && wheel.LastDay() <= 366; }, 1, true},
      {"a check level below 1", [] { Prefs::SetInt("collect_letter__check_level", 0); },
       [&] { return letters.CheckLevel(); }, 1, true},
      {"a negative stage id",
       [] {
         // One bad id spoils the whole list: the size expected is 0, not 1 for the valid 2.
         SettingsX::SetIntArray("collect_letter__can_claim_ids", {2, -7});
       },
       [&] { return std::ssize(letters.CanClaimIds()); }, 0, true},
      {"stage ids in range",
       [] {
         SettingsX::SetIntArray("collect_letter__unlock_ids", {1, 2});
       },
       [&] { return std::ssize(letters.UnlockIds()); }, 2, false},
      {"runs counted past any", [] { Prefs::SetString("collect_letter__user_times", "3_-2147483648"); },
       [&] { return letters.UserTimes().second; }, 1, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    test.store();
    // The capture starts after the store and anew for each case, so it holds only what the reads
    // log.
    LogCapture log;
    EXPECT_EQ(test.read(), test.expected);
    // The second read is deliberate: the value must stay the same and add no second error line.
    EXPECT_EQ(test.read(), test.expected);
    EXPECT_THAT(log.Errors(), SizeIs(test.logged ? 1 : 0));
  }
}

// A module's counts, indices and lists of ids: the weekend collection's, and the butterflies' place in their order,
// which a negative value made read before the start of the order.
TEST_F(StoredNumbersTest, AModulesNumbersAndListsOutOfTheirRangeReadAsAbsent) {
  // Three bad values and a good one: a negative index, a number far beyond an int, a list whose
  // second id is one above the largest int, and 12. They are stored before the collection is
  // built, so it meets them whenever it reads.
  Prefs::SetString("ActivityWeekCollection_OpenIndex", "-3");
  Prefs::SetString("ActivityWeekCollection_CurCollectItemId", "1e300");
  Prefs::SetString("ActivityWeekCollection_LocalLetters", "[4, 2147483648]");
  Prefs::SetString("ActivityWeekCollection_NextTriggerLevel", "12");
  LogCapture log;
  WeekendCollectionManager weekend;
  EXPECT_EQ(weekend.CurOpenIndex(), 0);
  // An absent item id reads as -1, not 0. The list below is dropped whole, its valid 4 included.
  EXPECT_EQ(weekend.CurCollectItemId(), -1);
  EXPECT_THAT(weekend.LocalLetterIDs(), IsEmpty());
  EXPECT_EQ(weekend.NextTriggerLv(), 12);
  // One error for each of the three bad values and none for the 12.
  EXPECT_THAT(log.Errors(), SizeIs(3));

  ADataPersistance butterflies("Butterflies");
  Prefs::SetString("Butterflies_LastButterFlyIndex", "-5");
  ButterFlyOrderLoopRule order(butterflies);
  // The order has to fall back to a valid place instead of counting back from its start. This id
  // is kept to compare with the next negative value.
  const int first = order.GetButterFlyId();
  EXPECT_EQ(butterflies.GetNumber("LastButterFlyIndex", 0, 100), 0);
  Prefs::SetString("Butterflies_LastButterFlyIndex", "-1");
  // -1 must give the same butterfly as -5, so the fallback does not depend on how far below zero
  // the index lies.
  EXPECT_EQ(order.GetButterFlyId(), first);
}

}  // namespace
