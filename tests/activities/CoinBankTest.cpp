/*
 * Checks the coin bank's rules without a panel: level-ups fill it, a purchase pays its coins into
 * the bag and moves it to the next level, and a closed period follows the last level. The first
 * call on the bank in each test is NeedShowCoinBank, which decides whether it is open. The bank is
 * one static object that the tests share, while its progress lives in the DActivityCoinBank
 * singleton, which tests read and also write directly.
 */
#include <gmock/gmock.h>

#include "activities/coinbank/ActivityCoinBank.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "support/AnalyticsCapture.h"
#include "support/LocalClock.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/notice/NoticeManager.h"

using namespace testing;

namespace {

class CoinBankTest : public Test {
 protected:
  void SetUp() override {
    UseShippedRemoteValues();
    UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}, "CoinBank": {"is_func": true}})");
    StartLoggedInPlayer();  // Monday 2027-01-04 10:00
    NoticeManager::Instance().Init();
    BagManager::Instance().Init();
    SetTopLevel(7);
  }
  static ActivityCoinBank& Bank() {
    static ActivityCoinBank bank;
    return bank;
  }
  static DActivityCoinBank& Record() { return DActivityCoinBank::Instance(); }
  // The level is raised before the event goes out, so a listener reads the new level. One event is
  // sent per level, not one for the whole jump.
  static void LevelUp(int times = 1) {
    for (int i = 0; i < times; ++i) {
      SetTopLevel(DPlayData::Instance().TopLevel() + 1);
      EventCenter::Send(EventKeys::EventOnLevelUp);
    }
  }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

  AnalyticsCapture analytics_;
};

TEST_F(CoinBankTest, FillsToItsMaximumThenSellsItsCoinsAndMovesToTheNextBankLevel) {
  ASSERT_TRUE(Bank().NeedShowCoinBank());
  EXPECT_THAT(analytics_.Of("event_open"), SizeIs(1));
  // Nine level-ups give 900 coins, 100 for each; three more would make 1200, but the bank holds
  // 1000 at its first level.
  LevelUp(9);
  EXPECT_EQ(Record().CurrentCoinBankCoin(), 900);
  EXPECT_FALSE(Bank().HasReachedCurLevel());
  LevelUp(3);
  EXPECT_EQ(Record().CurrentCoinBankCoin(), 1000);  // stops at the maximum
  EXPECT_TRUE(Bank().HasReachedCurLevel());

  const int before = Coins();
  const int64_t opened = Record().CoinBankOpenTime();
  Bank().BuyCoinBankSuccess();
  EXPECT_EQ(Coins(), before + 1000);
  EXPECT_EQ(Record().CurrentCoinBankLevel(), 2);
  EXPECT_EQ(Record().CurrentCoinBankCoin(), 0);
  EXPECT_EQ(Record().CoinBankOpenTime(), opened);  // all bank levels share one buying time
  EXPECT_THAT(analytics_.Of("pay_piggy1"), SizeIs(1));
}

TEST_F(CoinBankTest, TheFreeTakeDotLightsOnlyWhenTheButtonWouldPay) {
  Bank().NeedShowCoinBank();
  Record().SetCurrentCoinBankCoin(1000);
  Record().SetLastCoinBankReachTime(1);
  Record().SetCurrentCoinBankFreeTakenCoin(50);  // 10 % of 1000 may be taken: exactly 50 are left
  // The record was changed directly, so the dots are worked out anew before they are read. Of the
  // 100 coins that may be taken, 50 left do not light the dot, while the full 100 below do.
  Bank().CheckNotice();
  EXPECT_EQ(Bank().GetLeftCoinCanFreeTake(), 50);
  EXPECT_FALSE(NoticeManager::Instance().IsNotice("CoinBank.FreeGet"));
  EXPECT_TRUE(NoticeManager::Instance().IsNotice("CoinBank.CostBuy"));
  Record().SetCurrentCoinBankFreeTakenCoin(0);
  Bank().CheckNotice();
  EXPECT_TRUE(NoticeManager::Instance().IsNotice("CoinBank.FreeGet"));
}

TEST_F(CoinBankTest, ABankLevelPastTheTableReadsItsLastEntry) {
  Bank().NeedShowCoinBank();
  Record().SetCurrentCoinBankLevel(9);
  EXPECT_EQ(Bank().GetCoinBankMaxCoin(), 5000);
  EXPECT_FLOAT_EQ(Bank().GetCoinBankCost(), 7.99f);
}

TEST_F(CoinBankTest, ABuyingTimeOfNoHoursKeepsTheBankClosed) {
  UseRemoteValues(R"({"CoinBank": {"duration_time": 0}})");
  EXPECT_FALSE(Bank().NeedShowCoinBank());
  Bank().GotoCoinBankLevel(1);  // no modulo by zero
  EXPECT_EQ(Record().CurrentCoinBankLevel(), 1);
}

TEST_F(CoinBankTest, AfterTheLastBankLevelItStaysClosedForItsClosedTime) {
  Bank().NeedShowCoinBank();
  // The loop variable only counts the four purchases; the record itself moves the level on.
  // Nothing fills the bank in between, so a purchase advances it whatever it holds.
  for (int level = 1; level <= 4; ++level) Bank().BuyCoinBankSuccess();
  EXPECT_TRUE(Record().HasFinishCoinBank());
  EXPECT_FALSE(Bank().NeedShowCoinBank());
  SetLocalTime(DateTime(2027, 1, 7, 10, 0, 1));  // 72 hours and a second later
  EXPECT_TRUE(Bank().CheckReturnCoinBankResetAndLogEs());
  EXPECT_EQ(Record().CurrentCoinBankLevel(), 1);
  // The first run counts as 1, so the restart makes it 2.
  EXPECT_EQ(Record().CoinBankRepeatTimes(), 2);
  EXPECT_TRUE(Bank().NeedShowCoinBank());
}

}  // namespace
