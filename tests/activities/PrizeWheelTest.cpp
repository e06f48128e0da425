/*
 * Tests two prize wheels, the ordinary one with its golden wheel and the new currency one, from
 * the draw to the bag, the saved record and the analytics. SetUp fixes the remote values, the
 * clock, the level and the golden wheel's product, so that a draw depends on the record alone.
 * Tests steer the outcome by writing to Record() before they draw. Where chance remains, they
 * repeat the draw or compare totals instead of a given prize. A last test covers the cells'
 * appearance on screen.
 */
#include <gmock/gmock.h>

#include "activities/wheel/NewCurrencyPrizeWheelManager.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "activities/wheel/WheelVisual.h"
#include "config/ItemId.h"
#include "config/tables/WheelTables.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/scene/Scene.h"
#include "platform/Prefs.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

class PrizeWheelTest : public Test {
 protected:
  void SetUp() override {
    UseShippedRemoteValues();
    UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}})");
    StartLoggedInPlayer();  // Monday 2027-01-04 10:00
    BagManager::Instance().Init();
    SetTopLevel(60);
    // The golden wheel is paid for with this product, so the shop has to know it before a purchase
    // can be reported.
    ShopDataManager::Instance().AddProduct("word_wheel_3", "Golden wheel", "USD", 1.99f, "$1.99");
    EventCenter::AddListener(PrizeWheelEvent::Reset, nullptr, [this] { ++resets_; });
  }
  static DPrizeWheel& Record() { return DPrizeWheel::Instance(); }
  static PrizeWheelManager& Wheel() { return PrizeWheelManager::Instance(); }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }
  // Adds up the listed items, since a draw's prize is not known beforehand. An unchanged total
  // stands for "nothing was paid", a higher one for "something was".
  static int BagTotal() {
    int total = 0;
    for (const int id : {1, 4, 30101, 30102, 30103, 30104, 30203}) total += BagManager::Instance().GetItemNum(id);
    return total;
  }

  int resets_ = 0;
  AnalyticsCapture analytics_;
};

/// A cell of the table with a record at these counts.
PrizeItem CellAt(int configId, int level, int hitNum, bool isNormal) {
  DPrizeData data = DPrizeData::Create(configId);
  data.Level = level;
  data.HitNum = hitNum;
  data.IsNormal = isNormal;
  PrizeItem item;
  item.Init(data);
  return item;
}

TEST_F(PrizeWheelTest, APrizeGrowsWithTheDaysDrawsAndLightningsOnceItWasDrawnOrStruck) {
  // The first number of each stage is its prize id: 1 to 3 for upgrades by draws, 4 for a cell
  // struck by lightning.
  AddRows("wheel_normal", R"([{"id": 90, "upgrade_info": ["1|10|10", "2|10|10", "3|10|10"], "hit_info": ["4|1|1"],
                               "count": 10, "additional": 2, "spin_num": 1.5, "lightning_num": 3}])");
  Record().SetDrawCount(3);
  Record().SetLightningCount(1);
  EXPECT_EQ(CellAt(90, 0, 0, true).count, 10);  // untouched today: the row's count, whatever the day's counters
  const PrizeItem drawnOften = CellAt(90, 5, 0, true);
  EXPECT_EQ(drawnOften.count, 25);         // (1.5 x 3 + 3 x 1) x 2 + 10
  EXPECT_EQ(drawnOften.stage.PrizeId, 3);  // past its last stage it stays there
  // A struck cell that is not normal takes its stage from hit_info, though its level is still 0.
  EXPECT_EQ(CellAt(90, 0, 1, false).stage.PrizeId, 4);
}

TEST_F(PrizeWheelTest, AnIconIsTheFirstWhoseThresholdReachesTheCountOrElseTheLast) {
  AddRows("wheel_prizeitem", R"([{"prize_id": 90, "item_id": 1, "range_image": ["5|Kit/coins_1", "10|Kit/coins_2",
                                  "x|Kit/coins_4", "20|Kit/coins_3"]}])");
  PrizeItem item;
  // 5 meets the first threshold exactly, 6 moves on to the one for 10, and 25 is past them all and
  // takes the last.
  for (const auto& [count, icon] :
       std::vector<std::pair<int, std::string>>{{5, "Kit/coins_1"}, {6, "Kit/coins_2"}, {25, "Kit/coins_3"}}) {
    item.Init({90, 1, 1}, count);
    EXPECT_EQ(PrizeItemExtension::GetIcon(item), icon) << count;  // the unreadable range is left out
  }
}

TEST_F(PrizeWheelTest, AWeightedDrawSkipsWhatItIgnoresAndAnEmptyListGivesNoIndex) {
  // Index 0 is ignored, so 1 is the sole answer left. The draw is random, so a single try could
  // pass by luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(WheelUtils::RandomWeight({3, 4}, {0}), 1);
  EXPECT_EQ(WheelUtils::RandomWeight({}), -1);
  EXPECT_EQ(WheelUtils::RandomWeight({0, 0}), 0);  // a draw of 0 reaches the first sum
  // Asking for 8 out of 5 gives all five once, without repeats to fill the number up.
  EXPECT_THAT(WheelUtils::RandomList(std::vector{1, 2, 3, 4, 5}, 8), UnorderedElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(WheelUtils::RandomList(std::vector{1, 2, 3}, 0), IsEmpty());
}

TEST_F(PrizeWheelTest, TheFirstDayIsStoredSoThatTheNextDayResetsAndKeepsTheLifetimeCounters) {
  ASSERT_EQ(Wheel().canDrawCount, 6);
  // The stored day is the day of the year, so 4 January is 4.
  EXPECT_EQ(Record().LastDay(), 4);
  EXPECT_TRUE(Record().HasLastDay());
  // With no lightning listed, the draw below is an ordinary one.
  Record().SetLightningInfo({});
  Wheel().Draw(WheelDrawType::Free);
  EXPECT_EQ(Wheel().canDrawCount, 5);
  EXPECT_EQ(Record().TotalDrawTimes(), 1);

  SetLocalTime(DateTime(2027, 1, 5, 0, 0, 1));
  // A little over a second, so that a once-a-second check falls within it.
  RunFrames(1.1s);
  EXPECT_EQ(resets_, 1);
  EXPECT_EQ(Wheel().canDrawCount, 6);
  // The day's counter starts again from 0, while the lifetime one keeps its 1.
  EXPECT_EQ(Record().DrawCount(), 0);
  EXPECT_EQ(Record().TotalDrawTimes(), 1);
  EXPECT_EQ(Record().LastDay(), 5);
}

TEST_F(PrizeWheelTest, AnUnreadableCellRecordIsLeftOutOfTheDay) {
  // Three cells are listed: one with a good record, one whose record is broken JSON and one with
  // none at all. Only the first may become a cell.
  Record().SetNormalPrizeInfo({"good", "bad", "gone"});
  DPrizeData good = DPrizeData::Create(1);
  good.SoleId = "good";
  Record().SavePrize(good);
  Prefs::SetString("prize_wheel__prize_bad", "{not json");
  // Marks the day as already begun. Otherwise the first use of Wheel() would start a new day with
  // fresh cells, and the list above would not be read.
  Record().SetLastDay(DateTime::Now().DayOfYear());
  EXPECT_EQ(Wheel().normalWheel->grids.size(), 1u);
}

TEST_F(PrizeWheelTest, LightningSpendsADrawAndRaisesTwoOtherCellsWithoutPayingAnything) {
  // Makes the day's first draw a lightning.
  Record().SetLightningInfo({1});
  const int before = BagTotal();
  WheelGrid* drawn = Wheel().Draw(WheelDrawType::Free);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(Wheel().prizeType, PrizeType::Lightning);
  EXPECT_EQ(PrizeItemExtension::GetItemId(drawn->Prize), PrizeItem::LightningItemId);
  EXPECT_EQ(Wheel().canDrawCount, 5);
  ASSERT_EQ(Wheel().hitGrids.size(), 2u);
  // Two different cells have to be struck. One cell struck twice would also give a list of two.
  EXPECT_NE(Wheel().hitGrids[0], Wheel().hitGrids[1]);
  for (const auto* hit : Wheel().hitGrids) EXPECT_EQ(hit->Prize.data->HitNum, 1);
  EXPECT_EQ(BagTotal(), before);
  EXPECT_EQ(analytics_.Of("wheel_lightning").size(), 2u);
}

TEST_F(PrizeWheelTest, EveryCellShowsAfterEachSpinWhatARestartWouldShow) {
  // Lightning on draws 1 and 3 mixes strikes with ordinary draws, as both change the counters that
  // the cells' counts are worked out from.
  Record().SetLightningInfo({1, 3});
  const auto counts = [] {
    std::vector<int> shown;
    for (const auto& grid : Wheel().normalWheel->grids) shown.push_back(grid.Prize.count);
    return shown;
  };
  // A cell drawn earlier today, whose prize follows the day's spins from then on.
  Wheel().normalWheel->grids[0].Prize.BeDraw();
  for (int spin = 1; spin <= 5; ++spin) {
    Wheel().Draw(WheelDrawType::Free);
    // A crown leaves the golden wheel showing, so the ordinary one is put back for the next spin.
    if (Wheel().prizeType == PrizeType::Special) Wheel().SwitchWheel(PrizeWheelType::Normal, true);
    // Taken before the reload, because LoadData replaces the values in memory. A cell whose count
    // was not refreshed after the spin, or not saved, would differ afterwards.
    const auto shown = counts();
    Wheel().LoadData();  // what the next start reads from the store
    EXPECT_EQ(counts(), shown) << "after spin " << spin;
  }
}

TEST_F(PrizeWheelTest, TheCrownLeadsToTheGoldenWheelWhichEachPurchaseOfItsProductSpinsExactlyOnce) {
  Record().SetLightningInfo({});
  // With both numbers at 4, the next draw is the crown.
  Record().SetTotalDrawTimes(4);
  Record().SetFirstDrawSpecialTimes(4);
  Wheel().Draw(WheelDrawType::Free);
  ASSERT_EQ(Wheel().prizeType, PrizeType::Special);
  EXPECT_EQ(Wheel().canDrawCount, 6);  // the crown spends no spin
  EXPECT_EQ(Record().WheelType(), PrizeWheelType::Special);

  auto& shop = ShopDataManager::Instance();
  const int before = BagTotal();
  shop.AddProduct("word_coin_1", "Coins", "USD", 0.99f, "$0.99");
  shop.OnPurchaseSuccess("word_coin_1");  // another product turns nothing
  EXPECT_EQ(Record().TotalBuyTimes(), 0);
  shop.OnPurchaseSuccess("word_wheel_3");
  // The purchase itself turns the golden wheel: it pays once, goes back to the ordinary wheel and
  // leaves the six free spins alone.
  EXPECT_EQ(Record().TotalBuyTimes(), 1);
  EXPECT_EQ(Record().WheelType(), PrizeWheelType::Normal);
  EXPECT_EQ(Wheel().canDrawCount, 6);
  EXPECT_THAT(analytics_.Of("wheel_iap_reward"), SizeIs(1));
  EXPECT_GT(BagTotal(), before);

  // Bought again with the ordinary wheel showing: still one paid spin.
  shop.OnPurchaseSuccess("word_wheel_3");
  EXPECT_EQ(Record().TotalBuyTimes(), 2);
  EXPECT_EQ(Record().WheelType(), PrizeWheelType::Normal);
}

TEST_F(PrizeWheelTest, TheFreeNewCurrencyDrawTopsAPoorPlayersCoinsUp) {
  auto& wheel = NewCurrencyPrizeWheelManager::Instance();
  // Replaces the wheel's cells with coin cells of these counts, so that the expected index can be
  // worked out by hand.
  const auto coinsOf = [&](std::vector<int> counts) {
    wheel.grids.clear();
    for (const int count : counts) {
      const int index = static_cast<int>(wheel.grids.size());
      wheel.grids.push_back({index, {ItemId::Coin, count, 1}, 0, "", ""});
    }
  };
  // The numbers fit a rule of the smallest prize that lifts the player to 120 coins: from 100, the
  // 20 is enough.
  coinsOf({20, 50, 100});
  EXPECT_EQ(wheel.FreeDrawIndex(100, 0), 0);
  // 10 would reach just 110, so the 30 is taken. A wheel with nothing but a 10 gives -1 further
  // down.
  coinsOf({10, 30, 50});
  EXPECT_EQ(wheel.FreeDrawIndex(100, 0), 1);
  coinsOf({20, 20});
  EXPECT_EQ(wheel.FreeDrawIndex(100, 0), 1);  // the later of equals
  coinsOf({10});
  EXPECT_EQ(wheel.FreeDrawIndex(100, 0), -1);
  coinsOf({200});
  EXPECT_EQ(wheel.FreeDrawIndex(0, 1), 0);  // a hint alone still counts as poor
  for (int i = 0; i < 10; ++i) {
    // A player with more coins gets one of a few fixed positions, whatever the cells hold: the
    // list still has a single cell here. The choice is random, hence the ten tries.
    EXPECT_THAT(wheel.FreeDrawIndex(240, 0), AnyOf(1, 7));
    EXPECT_THAT(wheel.FreeDrawIndex(130, 0), AnyOf(1, 6, 7));
  }
}

TEST_F(PrizeWheelTest, TheNewCurrencyWheelGivesTwoDrawsAndAfterTheSecondTheNextDayStartsAgain) {
  auto& wheel = NewCurrencyPrizeWheelManager::Instance();
  ASSERT_TRUE(wheel.IsFree());
  const auto* first = wheel.Draw(WheelDrawType::Free);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(wheel.IsFree());
  EXPECT_EQ(wheel.canDrawCount(), 1);
  // The free draw is used up, so the second one of the day is asked for as an ad draw.
  wheel.Draw(WheelDrawType::Ad);
  EXPECT_EQ(wheel.canDrawCount(), 0);
  SetLocalTime(DateTime(2027, 1, 5, 9, 0));
  // Returns true because a new day has begun. Both draws were spent, and the free one is back
  // after the reset.
  EXPECT_TRUE(wheel.CheckReset(false));
  EXPECT_TRUE(wheel.IsFree());
}

}  // namespace

// The screen makes its cells again each time it opens, also while the last opening's cells are still appearing one by
// one: what was due to the old cells goes with them.
TEST(WheelVisualTest, CellsMadeAgainWhileTheOldOnesAppearLeaveNothingDueToTheOldOnes) {
  LoadRealTables();
  auto& wheel = Scene::Root().Add<WheelVisual>("wheel", /*special=*/false);
  const std::vector<WheelCellLook> looks(8, WheelCellLook{.bg = "Wheel/cell_a", .icon = "Kit/coins_1", .count = "30"});
  for (int opening = 0; opening < 3; ++opening) {
    wheel.CreateGrids(looks);
    wheel.PlayAppearAnim({});
    // Short enough that cells are still waiting to appear when the next round replaces them.
    RunFrames(0.2s);
  }
  // Leaves time for the last set to appear completely, and for anything still due to the earlier
  // sets to show itself.
  RunFrames(3s);
  ASSERT_EQ(wheel.GridCount(), 8);
  for (int i = 0; i < wheel.GridCount(); ++i) EXPECT_TRUE(wheel.GetGrid(i)->IsActive());
  wheel.Destroy();
}
