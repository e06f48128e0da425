/*
 * Checks the small saved records: advert counts, shop purchases and offers, items, daily counts,
 * found words, the tutorial and the login token. Each test works on a shared instance and often
 * compares the exact preference it leaves behind, since saved games depend on those names and
 * forms. The clock is set or advanced wherever a record depends on the day or on the time of an
 * event. Several records start again on a new day, and they do so when next read or written rather
 * than through a timer.
 */
#include <gmock/gmock.h>

#include "core/EventCenter.h"
#include "platform/Prefs.h"
#include "save/DAds.h"
#include "save/DAssets.h"
#include "save/DFaceBookData.h"
#include "save/DGuide.h"
#include "save/DShop.h"
#include "save/ModeRecords.h"
#include "save/WordRecords.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(DAds, TodayCountsEndAtMidnightAndTotalsGoOn) {
  SetLocalTime({2027, 1, 4, 23, 59});
  AdCounter& loaded = DAds::Instance().InterLoadSuccess;
  loaded.Increment();
  loaded.Increment();
  EXPECT_EQ(loaded.Today(), 2);
  EXPECT_EQ(Prefs::GetInt("dads__inter_last_load_success_time"), Clock::UnixSeconds());

  // From 23:59 to 00:01: two minutes are enough, as the calendar day counts and not the hours
  // passed.
  Clock::Advance(2min);
  EXPECT_EQ(loaded.Today(), 0);
  // The first write of a new day stores 1, whatever value is given, and leaves the total of 2
  // alone.
  loaded.SetToday(5);
  EXPECT_EQ(Prefs::GetInt("dads__inter_today_load_success_times"), 1);
  EXPECT_EQ(Prefs::GetInt("dads__inter_total_load_success_times"), 2);
}

TEST(DAds, TheEcpmHistoryKeepsTheLatestHundred) {
  DAds& ads = DAds::Instance();
  EXPECT_EQ(ads.AvgInterEcpm(), -1);
  // This gives 101 values, 0 to 100, so the 0 falls out. The average of 1 to 100 is 5050 / 100 =
  // 50.5; with the 0 still in, it would be 50.
  for (int i = 0; i <= 100; ++i) ads.RecordWaterfallInterEcpm(static_cast<float>(i));

  EXPECT_EQ(ads.AvgInterEcpm(), 50.5f);
  // A fresh history over the same key shows that the values were stored, not just held in memory.
  EXPECT_EQ(EcpmHistory("inter_ecpm_history").Average(), 50.5f);
  EXPECT_THAT(ads.RecentInterEcpmInfo(2), ElementsAre(100, 99));
  EXPECT_THAT(ads.RecentRewardEcpmInfo(2), ElementsAre());
}

TEST(DShop, TheDayCountRestartsEachDay) {
  SetLocalTime({2027, 1, 4, 10});
  DShop& shop = DShop::Instance();
  EXPECT_FALSE(shop.GetItemDayPurchaseTimes("pack"));
  shop.MarkItemDayPurchase("pack");
  shop.MarkItemDayPurchase("pack");
  // Both numbers are stored as text inside the JSON.
  EXPECT_EQ(Prefs::GetString("shop__item_day_purchase_times"),
            fmt::format(R"({{"pack":{{"times":"2","time":"{}"}}}})", Clock::UnixSeconds()));

  Clock::Advance(24h);
  shop.MarkItemDayPurchase("pack");
  EXPECT_EQ(shop.GetItemDayPurchaseTimes("pack")->times, 1);
}

TEST(DShop, AnOfferKeepsItsOpenTimeUntilForcedOrReset) {
  // Milliseconds, so the offer opens at second 1000.
  Clock::StartStepped(1000'000);
  DShop& shop = DShop::Instance();
  shop.MarkItemOpen("offer");
  Clock::Advance(10s);
  // An offer already open keeps its first time. Marking it again has an effect only when forced,
  // as below at second 1010.
  shop.MarkItemOpen("offer");
  EXPECT_EQ(shop.GetItemOpenTime("offer"), 1000);
  shop.MarkItemOpen("offer", true);
  Clock::Advance(10s);
  EXPECT_EQ(shop.GetItemOpenTime("offer"), 1010);

  shop.OnLimitTimeItemReset("offer");
  // The reset leaves the item in place with a null. An item without a time reads as opened now, at
  // second 1020.
  EXPECT_EQ(Prefs::GetString("shop__item_open_time"), R"({"offer":null})");
  EXPECT_EQ(shop.GetItemOpenTime("offer"), 1020);
}

TEST(DShop, PurchasesCountOnAfterADamagedEntry) {
  LogCapture log;
  DShop& shop = DShop::Instance();
  EXPECT_FALSE(shop.HavePurchased());
  // The first purchase finds this unreadable, logs it once and starts a new record, which the
  // second purchase then reads normally.
  Prefs::SetString("shop__item_purchase_times", "[");
  shop.MarkItemPurchase("pack");
  shop.MarkItemPurchase("pack");

  EXPECT_TRUE(shop.HavePurchased());
  EXPECT_EQ(shop.GetItemPurchaseTimes("pack"), 2);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(DAssets, ItemsAreSpentOnlyWhenThereAreEnough) {
  std::vector<std::string> refreshes;
  EventCenter::AddListener(EventKeys::EventBuildItemRefresh, nullptr,
                           [&](const EventObj& event) { refreshes.push_back(event.Param1.Or<std::string>("-")); });
  DAssets& assets = DAssets::Instance();
  // The key is the prefix game_assets__item followed by the item's own name, hence the doubled
  // word. The 2 held here and 3 more make 5, so a cost of 6 is refused whole and a cost of 5 is
  // met exactly.
  Prefs::SetInt("game_assets__itemitem_5", 2);

  assets.IncNewItem("item_5", 3, true);
  EXPECT_FALSE(assets.TryCostItem("item_5", 6));
  EXPECT_TRUE(assets.TryCostItem("item_5", 5));
  // The default of -1 tells a stored 0 from an entry that was removed.
  EXPECT_EQ(Prefs::GetInt("game_assets__itemitem_5", -1), 0);
  EXPECT_THAT(refreshes, ElementsAre("-", "item_5", "-"));
}

TEST(DDaily, TheFirstCountOfADayDropsTheOthers) {
  SetLocalTime({2027, 1, 4, 10});
  DDaily& daily = DDaily::Instance();
  daily.IncrementContinueReportCount();
  daily.IncrementWheelRewardAdPlayCount();
  EXPECT_EQ(daily.IncrementWheelRewardAdPlayCount(), 2);

  Clock::Advance(24h);
  EXPECT_EQ(daily.WheelRewardAdPlayCount(), 0);
  EXPECT_EQ(daily.IncrementWheelRewardAdPlayCount(), 1);
  // Read after the wheel's count has begun the new day: that write must not carry yesterday's
  // report count along.
  EXPECT_EQ(daily.ContinueReportCount(), 0);
}

TEST(DWordFound, HoldsOneLevelAtATime) {
  DWordFound& found = DWordFound::Instance();
  found.AddWord("cat", 5);
  found.AddWord("dog", 5);
  EXPECT_EQ(found.GetWords(5), "cat,dog");
  // Words are tied to their level, so another level reads as empty until it gets a word, which
  // then starts a new list.
  EXPECT_EQ(found.GetWords(6), "");
  found.AddWord("sun", 6);
  EXPECT_EQ(found.GetWords(6), "sun");
}

TEST(DGuide, TheThirdStepFinishesTheTutorial) {
  DGuide& guide = DGuide::Instance();
  guide.SetProgress(2);
  EXPECT_FALSE(guide.Finished());
  guide.SetProgress(3);
  EXPECT_TRUE(guide.Finished());
  // Reaching step 3 stores 999 as the finished mark in place of the step.
  EXPECT_EQ(Prefs::GetInt("guide__progress"), 999);
}

TEST(DFaceBookData, TheTokenIsNeverStoredInPlain) {
  DFaceBookData& data = DFaceBookData::Instance();
  // A token saved as plain text must still be readable; saving a token anew stores it in another
  // form.
  Prefs::SetString("facebook__access_token", "old-plain-token");
  EXPECT_EQ(data.GetFBAccessToken(), "old-plain-token");

  data.SetFBAccessToken("secret-token");
  EXPECT_THAT(Prefs::GetString("facebook__access_token"), Not(HasSubstr("secret")));
  EXPECT_EQ(data.GetFBAccessToken(), "secret-token");
}
