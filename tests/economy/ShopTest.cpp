/*
 * Checks the shop from its catalogue to the bag: which products are listed, how limits and timed
 * offers run, what a purchase grants and reports, and how cells, grid and badge show it. A product
 * counts only when it has both a table row and an answer from the store, so Stock supplies the two
 * together. Purchases go straight to OnPurchaseSuccess without a payment. The clock moves when a
 * test advances it, which lets day and hour limits be checked exactly.
 */
#include <gmock/gmock.h>

#include "config/GameSettingManager.h"
#include "config/tables/LanguageKeys.h"
#include "config/topics/QvConfigManager.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "economy/shop/ShopCells.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/shop/ShopGridAdapter.h"
#include "economy/shop/ShopWidgets.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DAssets.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "save/DUser.h"
#include "standins/StandInLog.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"

using namespace testing;

namespace {

class ShopTest : public Test {
 protected:
  void SetUp() override {
    // A fixed start, in milliseconds, so that the day and hour checks give the same result
    // whenever the tests run.
    Clock::StartStepped(1'800'000'000'000);
    UseShippedRemoteValues();
    LoadRealTables();
    DPlayData::Instance().Init();
    bag_.Init();
  }

  // Kept out of SetUp because the first test needs the shop as it is before the store has
  // answered.
  void OpenStore() {
    IAPManager::Instance().Init();
    RunFrames(0.1s);
  }

  /// Stocks the catalogue with a classic-economy product that has these further fields.
  const MShopItem& Stock(const std::string& id, std::string_view fields) {
    // Defaults that make a row sellable. The fields given by the test are laid over them, so a
    // test can also switch the product off.
    Json row = {{"id", id}, {"cost", 1}, {"is_enable", 1}, {"tag", "0"}, {"title", "shop_coins"}};
    row.update(Json::parse(fields));
    AddRows("shop", Json::array({row}).dump());
    shop_.AddProduct(id, id, "USD", 4.99f, "$4.99");
    // False asks for this very product. Left at its default, the lookup may give a country's
    // variant instead, as the country test relies on.
    return *shop_.GetMShopItemByProductId(id, false);
  }

  static void UseClassicEconomy() { UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}})"); }

  ShopDataManager& shop_ = ShopDataManager::Instance();
  BagManager& bag_ = BagManager::Instance();
};

TEST_F(ShopTest, OffersNothingUntilTheStoreAnswersAndThenAllThatTheEconomyLists) {
  EXPECT_THAT(shop_.GetShowProductIDs(), IsEmpty());
  EXPECT_EQ(shop_.MainPlayUIShopSaleType(), SALE_TYPE::NONE);

  OpenStore();
  EXPECT_FALSE(shop_.HasPromotionProduct());
  // The store's answer is not enough for a promotion; the saved permission has to be there too.
  DShop::Instance().SetCanShowLimitTimePack(true);
  EXPECT_TRUE(shop_.HasPromotionProduct());
  EXPECT_THAT(shop_.GetShowProductIDs(), UnorderedElementsAreArray(QvConfigManager::Instance().GetShopProducts()));
}

TEST_F(ShopTest, ListsByOrderAndLeavesOutWhatIsSoldElsewhereOrClosed) {
  UseClassicEconomy();
  Stock("late", R"({"order": 2})");
  Stock("z_first", R"({"order": 1})");
  Stock("a_second", R"({"order": 1})");
  Stock("off", R"({"is_enable": 0})");
  Stock("never", R"({"startLevel": -1})");
  Stock("not_yet", R"({"startLevel": 2})");
  Stock("test_piggybank", "{}");
  Stock("test_lumber", "{}");
  // Products with equal order keep their place in the table, so z_first stays ahead of a_second,
  // and "late" goes last although it was stocked first.
  EXPECT_THAT(shop_.GetShowProductIDs(), ElementsAre("z_first", "a_second", "late"));

  Json settings = Json::parse(ShippedSettings());
  settings["config"]["iap"]["shopAllItemShow"] = 1;
  GameSettingManager::Instance().InitGameSettingData(settings.dump());
  // The setting lifts the level limits and brings back the lumber pack, but not the disabled
  // product or the piggy bank. Rows without an order come before order 1.
  EXPECT_THAT(shop_.GetShowProductIDs(), ElementsAre("never", "not_yet", "test_lumber", "z_first", "a_second", "late"));
}

TEST_F(ShopTest, ADailyLimitStartsAgainTheNextDayAndALifetimeLimitNever) {
  const MShopItem& item = Stock("limited", R"({"canBuyTimesEveryDays": 2, "canBuyTimes": 4})");
  for (int day = 0; day < 2; ++day) {
    for (int purchase = 0; purchase < 2; ++purchase) {
      ASSERT_TRUE(item.CheckItemOpen());
      shop_.OnPurchaseSuccess("limited");
    }
    EXPECT_FALSE(item.CheckItemOpen());
    Clock::Advance(24h);
  }
  // A new day has begun, but 2 + 2 purchases have used up the lifetime limit of 4.
  EXPECT_FALSE(item.CheckItemOpen());
}

TEST_F(ShopTest, ATimedOfferRunsFromItsFirstShowingAndCanStartAgain) {
  const MShopItem& item = Stock("timed", R"({"limitTime": 24})");
  // Time before the first showing must not count: these 30 hours would already have ended a
  // 24-hour offer.
  Clock::Advance(30h);
  DShop::Instance().MarkItemOpen("timed");
  Clock::Advance(23h);
  // Does nothing while the offer runs, so 24 - 23 hours leave 3600 s.
  item.TryResetLimitTime();
  EXPECT_EQ(item.GetResidueOpenTime(), 3600);
  Clock::Advance(2h);
  // Now 25 hours after the opening. Only from this closed state does the reset start a fresh 24
  // hours.
  EXPECT_FALSE(item.CheckItemOpen());
  item.TryResetLimitTime();
  EXPECT_EQ(item.GetResidueOpenTime(), 24 * 3600);
  // A clock put back days before the opening shows no more than the offer's length.
  DShop::Instance().MarkItemOpen("timed");
  Clock::Advance(-72h);
  // Plain subtraction would give 96 hours here, so the rest is capped at the offer's length.
  EXPECT_EQ(item.GetResidueOpenTime(), 24 * 3600);
}

TEST_F(ShopTest, ASubscribersDailyGiftIsTakenOnceADayWhicheverWayTheClockIsTurned) {
  EXPECT_FALSE(IAPSubscriptionManager::GotDailyRewardToday());
  IAPSubscriptionManager::OnDailyRewardGranted();
  // Back a day, and then forward to the day it was taken: nothing is due either time.
  for (const auto step : {0h, -24h, 24h}) {
    Clock::Advance(step);
    EXPECT_TRUE(IAPSubscriptionManager::GotDailyRewardToday());
  }
  Clock::Advance(24h);
  EXPECT_FALSE(IAPSubscriptionManager::GotDailyRewardToday());
}

TEST_F(ShopTest, GrantsEveryContentWithASubscribersShareRoundedUp) {
  // A subscriber gets half as much again, rounded up: 3 gives 4.5 and so 5, and 1 gives 2. The
  // entry with "many" for a count is dropped, and what follows the # adds no coins.
  Stock("mixed", R"({"cost": 2.5, "contents": "1,1000;30101,3;5,2;510101,4;4,many;30104,1#1,9"})");
  DShop::Instance().SetSubscriped(true);
  shop_.OnPurchaseSuccess("mixed");
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 1500);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Magnifier), 5);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Crown), 3);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Diamond), 0);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Compass), 2);
  EXPECT_EQ(DAssets::Instance().Lumber(), 6);
  EXPECT_FLOAT_EQ(DPlayData::Instance().TotalCost(), 2.5f);
  EXPECT_TRUE(DUser::Instance().NoAds());
}

TEST_F(ShopTest, WhatTheCatalogueLacksIsLoggedAndSkippedWhileTheRestIsGranted) {
  Stock("odd", R"({"contents": "1,100;999999,5;30101,2"})");
  const EventCapture events{IapEvent::PurchaseSuccess};
  const LogCapture log;
  // The unknown item 999999 in the middle must not stop the entry after it.
  shop_.OnPurchaseSuccess("odd");
  shop_.OnPurchaseSuccess("gone");
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 100);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Magnifier), 2);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("999999"), HasSubstr("gone")));
  // The event goes out for the unknown product as well, so listeners hear of both purchases.
  EXPECT_THAT(events.Of<std::string>(IapEvent::PurchaseSuccess), ElementsAre("odd", "gone"));
  EXPECT_TRUE(DUser::Instance().NoAds());
}

TEST_F(ShopTest, ACountrysVariantIsSoldInPlaceOfTheProductAndCountsAgainstItsLimit) {
  UseClassicEconomy();
  DUser::GMCountryCode = "BR";
  // Maps "once" to its variant for the group "cheap" and puts BR in that group.
  UseRemoteValues(R"({"Shop": {"price_adjust_switch": true, "price_adjust_by_country": {
    "shop_id": [{"once": [{"cheap": "once_cheap"}]}], "country_list": [{"cheap": ["BR"]}]}}})");
  Stock("once", R"({"canBuyTimes": 1, "cost": 5, "contents": "1,100"})");
  // Disabled so that it is never listed beside "once"; it is reached only through the mapping.
  Stock("once_cheap", R"({"is_enable": 0, "cost": 2, "contents": "1,100"})");
  ASSERT_THAT(shop_.GetShowProductIDs(), ElementsAre("once"));

  shop_.OnPurchaseSuccess(shop_.GetMShopItemByProductId("once")->ProductID());
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 100);
  // The variant's cost of 2 is booked, not the 5 of the product it stands for.
  EXPECT_EQ(DPlayData::Instance().TotalCost(), 2);
  // The purchase was made under the variant's id, yet it used up the single purchase allowed for
  // "once".
  EXPECT_THAT(shop_.GetShowProductIDs(), IsEmpty());
}

TEST_F(ShopTest, RevenueIsReportedOnceForAPurchaseStartedInThisRun) {
  Stock("coins", R"({"product_id": "store.coins", "cost": 1.99})");
  // One mark covers one report, so the second success below goes unreported.
  shop_.MarkPurchaseUnderWay("coins");
  shop_.OnPurchaseSuccess("coins");
  shop_.OnPurchaseSuccess("coins");
  auto events = StandInLog::Read("appsflyer", "event");
  std::erase_if(events, [](const Json& event) { return event.at("name") != "af_purchase"; });
  ASSERT_THAT(events, SizeIs(1));
  // The report carries the store's product id and the cost from the table, not the 4.99 that Stock
  // gave as the store price.
  EXPECT_THAT(events[0].dump(), HasSubstr(R"("af_content_id":"store.coins","af_currency":"USD","af_revenue":"1.99")"));
}

TEST_F(ShopTest, APrizeWheelWithoutAProductClaimsNoPurchase) {
  UseRemoteValues(R"({"PrizeWheel": {"iapwheel": {"product_id": ""}}})");
  shop_.OnPurchaseSuccess(Stock("coins", R"({"contents": "1,100"})").ProductID());
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), 100);
}

TEST_F(ShopTest, AReusedCellShowsOnlyItsOwnProduct) {
  const MShopItem& large = Stock("large", R"({"cell_view_type": "SingleCommonPack", "contents": "1,9;4,8;5,7"})");
  const MShopItem& small = Stock("small", R"({"cell_view_type": "SingleCommonPack", "contents": "1,5"})");
  // Both products have the same cell_view_type, which is what lets one cell serve them in turn.
  ShopCell& cell = *ShopCell::Create(large.GetConfShopItem(), Scene::Root());
  cell.OnCellShow(large);
  cell.OnCellShow(small);
  const auto slots = cell.GetInChildren<item_normal>();
  // Two of the three slots made for the larger pack have to be gone, not just left with old
  // amounts.
  ASSERT_THAT(slots, SizeIs(1));
  EXPECT_EQ(slots[0]->GetLabel().GetText(), "5");
}

TEST_F(ShopTest, TheGridScrollsToTheRowBeforeTheFirstOfAKind) {
  OpenStore();
  auto& grid = Scene::Root().Add<ShopGridAdapter>("grid");
  // Sized before the refresh, as the scroll distance depends on the view and its rows.
  grid.Sized(700, 600);
  grid.RefreshView(SelectCommodityType::CommonPack);
  RunFrames(1s);
  EXPECT_EQ(grid.Distance(), 0);

  const auto ids = shop_.GetShowProductIDs();
  const auto firstCoins = static_cast<int>(std::ranges::find(ids, "word_coin_1") - ids.begin());
  grid.RefreshView(SelectCommodityType::Coin);
  RunFrames(1s);
  // The row before the first coin product is put at the top, so the end of the previous kind stays
  // in sight.
  EXPECT_NEAR(grid.Distance(), grid.RowStart(firstCoins - 1), 1);
}

// Measures each letter by its real reach above and below the baseline, because accents and
// descenders can leave the line box that a layout check would use.
TEST(ShopBadge, KeepsTheMarksOfItsWordClearOfItsTagsRimInEveryLanguage) {
  LoadRealTables();
  constexpr float kRim = 2;
  for (const char* language : LanguageKeys::kAll) {
    MultiLanguageManager::Instance().ChangeLanguage(language);
    for (const auto kind : {ShopDiscountTip::Kind::Off, ShopDiscountTip::Kind::More}) {
      for (const float size : {88.0f, 140.0f}) {
        auto& tip = Scene::Root().Add<ShopDiscountTip>("tip", kind, size);
        // Laid straight, so that the upright world rectangles below fit the tag exactly; a tilted
        // tag would have a larger one.
        tip.SetRotation(0);
        RunFrames();
        const Node& tag = *tip.Find("tag");
        const auto& word = *tag.Find<Label>("word");
        const Rect rim = tag.Find<Shape>("backing")->WorldRect();
        const Rect line = word.LocalToWorld().Bounds(word.TextRect());
        // Y grows upward. The baseline is found from the top of the line, using the size the word
        // was shrunk to fit and not the size asked for.
        const float em = word.FittedSize(), baseline = line.max.y - Label::kBaseline * em;
        // Taken as whole code points, so a letter of several bytes is looked up once and
        // correctly.
        for (const char32_t letter : Text::ToUtf32(word.PlainText())) {
          const auto [below, above] = Font::Reach(word.Style().weight, letter);
          const std::string where = fmt::format("{}: U+{:04X} of \"{}\" at {}", language, static_cast<uint32_t>(letter),
                                                word.PlainText(), size);
          // Reach is given in parts of the letter size, hence the factor `em`; 2 units must stay
          // free at the top and, below, at the bottom.
          EXPECT_LE(baseline + above * em, rim.max.y - kRim) << where;
          EXPECT_GE(baseline + below * em, rim.min.y + kRim) << where;
        }
        tip.Destroy();
      }
    }
  }
}

}  // namespace
