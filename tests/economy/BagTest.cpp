/*
 * Drives the bag through adding, spending, expiry, server updates and a restart, with the clock
 * started at kNow. Entries shows the counts of an item's stacks in the order the bag keeps them,
 * expired ones included. EventCapture and AnalyticsCapture record what is sent, so they are
 * created after the setup whose events should not count. The last tests cover item scripts, the
 * older inventory and the id conversions.
 */
#include <gmock/gmock.h>

#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/ItemCostScriptManager.h"
#include "economy/bag/WzInventory.h"
#include "platform/Prefs.h"
#include "save/DPlayData.h"
#include "save/SmallRecords.h"
#include "support/AnalyticsCapture.h"
#include "support/EventCapture.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"

using namespace testing;
using enum EventKeys;
using ItemId::Coin;

namespace {

constexpr int64_t kNow = 1'800'000'000;

class BagTest : public Test {
 protected:
  void SetUp() override {
    Clock::StartStepped(kNow * 1000);
    LoadRealTables();
    bag_.Init();
  }
  std::vector<int> Entries(int id) const {
    std::vector<int> counts;
    for (const auto& entry : bag_.GetItemInfos(id, true)) counts.push_back(entry.Num);
    return counts;
  }

  BagManager& bag_ = BagManager::Instance();
};

TEST_F(BagTest, SpendsWhatWillExpireAndThenTheNewest) {
  bag_.AddOverdueItem(Coin, 5, kNow + 60, true);
  // An expiry equal to the current second already counts as expired, so these 99 are missing from
  // the plain count of 19.
  bag_.AddOverdueItem(Coin, 99, kNow, true);
  bag_.AddItem(Coin, 10, true);
  bag_.AddItem(Coin, 4, true);
  EXPECT_EQ(bag_.GetItemNum(Coin), 19);
  EXPECT_EQ(bag_.GetItemNum(Coin, true, true), 118);

  // Three come off the 5 that will expire. With false in place of the first true, the next cost
  // skips that stack and takes from the newest lasting one, 4 to 3. The last 7 are 2 + 3 + 2,
  // which leaves 8 of the 10.
  EXPECT_TRUE(bag_.CostItem(Coin, 3, true, true));
  EXPECT_THAT(Entries(Coin), ElementsAre(2, 99, 10, 4));
  EXPECT_TRUE(bag_.CostItem(Coin, 1, false, true));
  EXPECT_THAT(Entries(Coin), ElementsAre(2, 99, 10, 3));
  EXPECT_TRUE(bag_.CostItem(Coin, 7, true, true));
  EXPECT_THAT(Entries(Coin), ElementsAre(99, 8));

  BagManager restarted;
  restarted.Init();
  EXPECT_EQ(restarted.GetItemNum(Coin), 8);
  EXPECT_EQ(restarted.GetItemUsedNum(Coin), 11);
  // Once restarted has loaded, the store holds the 8 coins but not the expired 99. InstanceId is
  // copied from the store because the test does not fix its value.
  const Json stored = Json::parse(Prefs::GetString("BagManager_BagItemInfo.1"));
  EXPECT_EQ(stored, (Json{{{"InstanceId", stored[0]["InstanceId"]}, {"Id", 1}, {"Num", 8}, {"Time", kNow}}}));
}

TEST_F(BagTest, ARefusalChangesAndSendsNothing) {
  bag_.AddItem(Coin, 10, true);
  bag_.AddOverdueItem(Coin, 5, kNow + 60, true);
  EventCapture events{EventItemNumChange, EventUploadUserData2Server};
  // 15 coins can be spent: 16 is too many, and so is 11 when the 5 expiring ones are left out.
  EXPECT_FALSE(bag_.CostItem(Coin, 16, true, true));
  EXPECT_FALSE(bag_.CostItem(Coin, 11, false, true));
  EXPECT_FALSE(bag_.CostItem(Coin, -1, true, true));
  EXPECT_THROW(bag_.AddOverdueItem(Coin, 1, 0, true), std::invalid_argument);
  EXPECT_THAT(Entries(Coin), ElementsAre(5, 10));
  EXPECT_THAT(events.Events(), IsEmpty());
}

TEST_F(BagTest, AnnouncesAnExpiryOnceWithTheNewCount) {
  bag_.AddItem(Coin, 7, true);
  bag_.AddOverdueItem(Coin, 1, kNow + 2, true);
  bag_.AddOverdueItem(Coin, 2, kNow + 2, true);
  EventCapture events{EventItemNumChange};
  for (int second = 0; second < 5; ++second) {
    Clock::Advance(1s);
    // The clock makes the coins expire, but the bag notices it in a timer round, so both have to
    // move. Two stacks that expire together give one event.
    TimerManager::Instance().Update(1.01s);
  }
  ASSERT_THAT(events.Events(), SizeIs(1));
  EXPECT_EQ(events.Events()[0].Param2.As<int>(), 7);
  EXPECT_EQ(events.Events()[0].Param3.As<ItemNumChangeReason>(), ItemNumChangeReason::Overdue);
}

TEST_F(BagTest, TheServersCountReplacesOursAndABadOneIsIgnored) {
  bag_.AddOverdueItem(Coin, 5, kNow + 60, true);
  bag_.AddItem(ItemId::Diamond, 3, true);
  EventCapture events{EventItemNumChange, EventAssetsCoinNumChange, EventUploadUserData2Server};
  // The 120 replaces the expiring stack instead of adding to it. The unreadable count for id 4
  // leaves the 3 diamonds as they are and is not part of the last upload.
  EventCenter::Send(EventPatchUserData2Client, UserDataModule::BagAsset, UserDataTexts{{"1", "120"}, {"4", "lots"}});
  EXPECT_THAT(Entries(Coin), ElementsAre(120));
  EXPECT_EQ(bag_.GetLocalData().at("4").value, (LocalDataValue{UserDataModule::BagAsset, 3}.value));
  ASSERT_THAT(events.Keys(), ElementsAre(EventUploadUserData2Server, EventItemNumChange, EventAssetsCoinNumChange,
                                         EventUploadUserData2Server));
  EXPECT_EQ(events.Events().back().Param2.As<UserDataTexts>(), (UserDataTexts{{"1", "120"}}));
}

TEST_F(BagTest, GrantsTheFirstCoinsOnce) {
  UseRemoteValues(R"({"NewCurrency": {"first_coin": {"coin": 50}}})");
  bag_.TryAddNewUserFirstCoin();
  bag_.TryAddNewUserFirstCoin();
  EXPECT_THAT(Entries(Coin), ElementsAre(50));
}

TEST_F(BagTest, OnlySpendingRunsAnItemsScript) {
  struct Script : IItemCostScript {
    int ScriptId() const override { return 77; }
    MOCK_METHOD(void, Execute, (int, int));
  };
  auto script = std::make_unique<Script>();
  Script* calls = script.get();
  // The manager owns the mock and outlives the test, so the leak is allowed and the expectation is
  // verified by hand at the end.
  Mock::AllowLeak(calls);
  EXPECT_CALL(*calls, Execute(900, 2));
  AddRows("item_cost_script", R"([{"id": 900, "script_id": 77}])");
  ItemCostScriptManager::Instance().Init();
  ItemCostScriptManager::Instance().AddScript(std::move(script));
  for (const int item : {900, Coin}) {
    bag_.AddItem(item, 5, true);
    bag_.CostItem(item, 2, true, true);
    bag_.ClearItem(item, true);
  }
  Mock::VerifyAndClearExpectations(calls);
}

TEST_F(BagTest, TheOlderInventoryDropsWhatWasForAPastLevel) {
  DPlayData::Instance().Init();
  DInventory::Instance().SetInventoryData({R"({"type":1,"id":"item_2","count":2,"cur_level":1})", "damaged",
                                           R"({"type":7,"id":"item_3","count":1})",
                                           R"({"type":0,"id":"item_4","count":2})"});
  auto& inventory = WzInventory::Instance();
  inventory.Init();
  EXPECT_EQ(inventory.GetIvtrItem(*WzInventoryDef::GetHintItemId(HINT_BTN_TYPE::HINT_1))->Count, 2);
  EXPECT_TRUE(inventory.UseIvtrItem("item_4"));

  AnalyticsCapture analytics;
  DPlayData::Instance().IncrementLevel();
  // Moving to the next level and refreshing drops item_2, which is tied to level 1, and reports it
  // as waste. The damaged text and the entry of type 7 are gone from the store as well.
  EventCenter::Send(EventRefreshInventory);
  EXPECT_THAT(analytics.Of("pet_skill_waste"), ElementsAre(R"({"id":"item_2"})"));
  EXPECT_THAT(DInventory::Instance().GetInventoryData(), ElementsAre(R"({"type":0,"id":"item_4","count":1})"));
}

TEST(ItemIdTest, IdsOutsideTheTablePassThrough) {
  using namespace ItemIdConvertUtil;
  EXPECT_EQ(Int2StringItemId(401), "401");
  EXPECT_EQ(String2IntItemId("401"), 401);
  // Numbers pass through as text and back, but other unknown text is refused.
  EXPECT_THROW(String2IntItemId("item_7"), std::invalid_argument);
  EXPECT_EQ(ItemId2HintType(30105), HINT_BTN_TYPE::NONE);
  EXPECT_EQ(HintType2ItemId(HINT_BTN_TYPE::NONE), 0);
}

}  // namespace
