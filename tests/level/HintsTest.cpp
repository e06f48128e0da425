/*
 * Checks the hint rules twice over: first by calling the singleton managers directly and reading
 * the bag and the record, then by using hints on the real level screen and stepping frames between
 * checks. Remote values, bag contents and top level are shared state, so a test sets them before
 * the call that depends on them. Screen tests look at the middle of an animation as well as its
 * end, which makes the frame times part of what is tested. One test of plain path geometry stands
 * between the two groups and needs no fixture.
 */
#include "config/WzAttachedPropManager.h"
#include "core/TimerManager.h"
#include "economy/bag/WzInventory.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IapEvent.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/hints/ButtonHint.h"
#include "level/hints/HintBtnManager.h"
#include "level/hints/HintFlights.h"
#include "level/hints/HintLayer.h"
#include "level/hints/HintPurchaseManager.h"
#include "level/hints/ToolBuffManager.h"
#include "level/screen/GameView.h"
#include "level/screen/MainPlayGround.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Prefs.h"
#include "puzzle/RulesFixture.h"
#include "save/DGuide.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/TopLevel.h"
#include "ui/panel/UIManager.h"

namespace {

using enum EventKeys;
using enum HINT_BTN_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

// Both tests that use this set it before they touch the purchase manager.
constexpr std::string_view kClassicEconomy = R"({"NewCurrency": {"economy_switch": 0}})";

class HintRulesTest : public RulesFixture {
 protected:
  // The stepped clock comes first, so that start-up already runs on it and two readings without a
  // step between them agree to the second.
  void SetUp() override {
    Clock::StartStepped(1'800'000'000'000);
    UseShippedRemoteValues();
    StartUpWithTestLevels();
  }
  static int Count(int item) { return Bag().GetItemNum(item); }

  HintBtnManager& rules_ = HintBtnManager::Instance();
};

// A due guide and an unlocked hint are separate states. At level 3 the first hint's guide is due,
// and completing it unlocks that hint without a change of level. The third hint gets there by
// level alone: its guide is not marked here, yet at level 18 it can be used.
TEST_F(HintRulesTest, AHintOpensWithItsGuideOrOnTheLevelAfter) {
  SetTopLevel(3);
  Bag().AddItem(ItemId::Rocket, 1, true);
  EXPECT_EQ(rules_.CheckHintBtnGuideShow(), HINT_1);
  // The weights stand in hint order, so the surviving 3 is the rocket's. Owning one keeps it on
  // show, but the refusal below proves that showing is not unlocking.
  EXPECT_THAT(rules_.HinBtnWeightFilter({1, 2, 3, 4}), ElementsAre(0, 0, 3, 0)) << "what is owned shows while locked";
  EXPECT_FALSE(rules_.TryUseHintBtn(HINT_3));

  rules_.MarkGuideCompleted(HINT_1);
  EXPECT_TRUE(rules_.IsUnlock(HINT_1));
  EXPECT_EQ(rules_.CheckHintBtnGuideShow(), NONE);
  SetTopLevel(18);
  EXPECT_TRUE(rules_.TryUseHintBtn(HINT_3));
}

// The first hint costs 100 here: 199 coins pay once and leave 99, one short of a second. The
// refused try must leave both the coins and the use count as they were, hence a count of 1 after
// two tries.
TEST_F(HintRulesTest, CoinsPayOnlyForHintsSoldSinglyAndOnlyInFull) {
  SetTopLevel(20);
  Bag().AddItem(ItemId::Coin, 199, true);
  WzInventory::Instance().AddIvtrItem(WzIvtrItem::ItemType::CurrentLevel, "item_2", 2, 20);
  EXPECT_TRUE(rules_.TryUseHintBtn(HINT_1)) << "the older inventory is counted but not spent";
  EXPECT_FALSE(rules_.TryUseHintBtn(HINT_1));
  EXPECT_EQ(Count(ItemId::Coin), 99);
  EXPECT_EQ(Record().GetLevelHintUseCount(20, HINT_1), 1);

  // A price given as a pair means that the rocket is not sold singly. The 99 coins exceed both
  // numbers, so a refusal cannot come from a lack of coins.
  UseRemoteValues(R"({"NewCurrency": {"item_price": {"rocket": [5, 10]}}})");
  EXPECT_FALSE(rules_.TryUseHintBtn(HINT_3));
  EXPECT_EQ(Count(ItemId::Coin), 99);
}

// The four magnifiers cover exactly the four uses of the first hint, while the rocket in the
// middle costs coins and does not count. The third owned use is therefore the fourth of the five.
// The sizes are running totals, so the closing 1, 1 means one report that is not repeated.
TEST_F(HintRulesTest, AnEarlyInstallReportsItsThirdOwnedHintOnce) {
  Prefs::SetString("Player__first_version", "1.1.0");
  SetTopLevel(20);
  Bag().AddItem(ItemId::Coin, 1000, true);
  Bag().AddItem(ItemId::Magnifier, 4, true);
  const AnalyticsCapture analytics;
  std::vector<size_t> reports;
  for (const HINT_BTN_TYPE hint : {HINT_1, HINT_1, HINT_3, HINT_1, HINT_1}) {
    ASSERT_TRUE(rules_.TryUseHintBtn(hint));
    reports.push_back(analytics.Of("hintcount_3").size());
  }
  EXPECT_THAT(reports, ElementsAre(0, 0, 0, 1, 1)) << "the rocket was paid for with coins";
}

// A stored index of 7 is loaded by Init and must not keep the round from starting at the first
// pack. Nothing is offered until the store has been initialised. After that each call hands out a
// pack and moves on, and a purchase turns the round back to the pack just bought.
TEST_F(HintRulesTest, TheStoresPacksTakeTurnsAndABoughtOneComesAgain) {
  UseRemoteValues(kClassicEconomy);
  auto& offers = HintPurchaseManager::Instance();
  offers.SaveData(HintPurchaseManager::CurPurchasePackIndexKey, 7);
  offers.Init();
  EXPECT_EQ(offers.GetCurShowProductIdAndGoToNext(), std::nullopt);
  IAPManager::Instance().Init();
  RunFrames(0.1s);
  EXPECT_EQ(offers.GetCurShowProductIdAndGoToNext(), "word_pack_101");
  EXPECT_EQ(offers.GetCurShowProductIdAndGoToNext(), "word_pack_102");
  EventCenter::Send(IapEvent::PurchaseSuccess, "word_pack_102");
  EXPECT_EQ(offers.GetCurShowProductIdAndGoToNext(), "word_pack_102");
}

TEST_F(HintRulesTest, AFreeHintBuffStacksItsTimeAndRunsOut) {
  auto& buffs = ToolBuffManager::Instance();
  buffs.Init();
  auto& buff = dynamic_cast<ToolsFreeTimeHint&>(*buffs.GetToolBuff(ToolsBuffType::LimitTimeFreeGetHint1));
  EXPECT_FALSE(buff.IsValid());
  // Each unit is worth 900 seconds and the second is added to the first: 2 * 900 = 1800 from now.
  buff.OnBuffTimeChange(1);
  buff.OnBuffTimeChange(1);
  EXPECT_EQ(buff.GetBuffEndTime(), Clock::UnixSeconds() + 1800);

  const LogCapture log;
  // Just one of these two calls logs an error, and neither makes the buff valid, although its end
  // time already lies 1800 seconds ahead. The later call that carries the buff's own type and a
  // value does.
  buffs.OnObtainBuff({EventTryUseHint, buff.BuffType()});
  buffs.OnObtainBuff({EventTryUseHint, ToolsBuffType::DirectlyGet, 1});
  EXPECT_EQ(log.Errors().size(), 1);
  EXPECT_FALSE(buff.IsValid());
  buffs.OnObtainBuff({EventTryUseHint, buff.BuffType(), 1});
  // The ticks go straight to the timers, one second each. Checking at 1790 and after 1810 brackets
  // the 1800 seconds by ten on either side.
  for (int second = 0; second < 1810; ++second) {
    if (second == 1790) EXPECT_TRUE(buff.IsValid());
    TimerManager::Instance().Update(1s);
  }
  EXPECT_FALSE(buff.IsValid());

  // A newly built buff of the same type sees the 3, so the stock is kept outside the object.
  // Taking 5 from 3 stops at 0 instead of going negative.
  buff.OnBuffHintCountChange(3);
  EXPECT_TRUE(ToolsFreeTimeHint(buff.BuffType(), ItemId::Magnifier).IsValid()) << "a stock revives it at a launch";
  buff.OnBuffHintCountChange(-5);
  EXPECT_EQ(buff.BuffHintCount(), 0);
}

// A path of 200 swings 125 to the left. The second is ten times as long and starts left of the
// middle, so it swings right, but only by the limit of 2.5 world units; the -1 is its own starting
// x. With equal ends each point must be that same point, which a division by the zero length would
// spoil.
TEST(PaperPlanePathTest, LoopsTowardsTheMiddleOfTheScreenAtALimitedSize) {
  constexpr size_t kTopOfLoop = 3;
  EXPECT_FLOAT_EQ(HintFlights::GetBezierPath({0, 0}, {0, 200})[kTopOfLoop].x, -125);
  EXPECT_FLOAT_EQ(HintFlights::GetBezierPath({-1, 0}, {-1, 2000})[kTopOfLoop].x, 2.5f * Screen::kWorldUnit - 1);
  EXPECT_THAT(HintFlights::GetBezierPath({5, 5}, {5, 5}), testing::Each(Vec2{5, 5}));
}

/// The fixture's test level on its real screen, with every hint unlocked and two of each.
class HintLayerTest : public HintRulesTest {
 protected:
  // The base set-up has to run first, since winning a level and filling the bag need the started
  // game. The view factory must be in place before Enter, and the two seconds let the screen
  // finish coming in.
  void SetUp() override {
    HintRulesTest::SetUp();
    UseRemoteValues(R"({"HintOpenLevel": {"hint": 1, "rocket": 1, "plane": 1}})");
    Screen::Resize(Screen::kDesignSize);
    DGuide::Instance().SetProgress(DGuide::FinalProgressStep);
    WinLevels(1);
    for (const int item : {ItemId::Magnifier, ItemId::Compass, ItemId::Rocket, ItemId::PaperPlane}) {
      Bag().AddItem(item, 2, true);
    }
    Game().SetViewFactory(GameViewBase::Create);
    Enter();
    RunFrames(2s);
  }

  static MainPlayGround& Panel() { return *UI().GetPanel<MainPlayGround>(); }
  static void Use(HINT_BTN_TYPE type) { Panel().GetHintLayer().SimulateManualClickButtonHint(type); }
  static ButtonHint& ButtonOf(HINT_BTN_TYPE type) { return *Panel().GetHintLayer().GetButtonHint(type); }
  static UILetterGridBase& Cell(int id) { return *Panel().GridContainer().GetUILetterGrid(id); }
  // Ids come back in the container's order, which the ElementsAre checks rely on. The part has to
  // exist in each cell, as the result of Find is used unchecked.
  static std::vector<int> CellsShowing(std::string_view part) {
    std::vector<int> ids;
    for (UILetterGridBase* cell : Panel().GridContainer().GetAddUILetterGrid()) {
      if (cell->Find(part)->IsActive()) ids.push_back(cell->LetterId());
    }
    return ids;
  }
};

// Cell ids are row * 100 + column. A fills four cells (1, 100, 103 and 400) against three for T,
// so the needle must choose A.
TEST_F(HintLayerTest, TheCompassPointsAtTheCommonestLetterFillsItsCellsAndPutsTheWheelBack) {
  const EventCapture events{EventLetterWillShow};
  Node& letter = *Panel().LetterContainer().LettersOf("A").at(0);
  // Read before the hint starts, because it serves both as the needle's target and as the spot
  // where the letter must be again at the end.
  const Vec2 place = letter.WorldPosition();
  Use(HINT_2);
  RunFrames(1.2s);
  const Node& needle = *Panel().Find("needle");
  // Compares two unit vectors, so the distance to the letter plays no part; the needle's tip is
  // its local (0, -1).
  EXPECT_LT(Distance((needle.ToWorld({0, -1}) - needle.WorldPosition()).Normalized(),
                     (place - needle.WorldPosition()).Normalized()),
            0.01f);
  EXPECT_THAT(CellsShowing("letter"), IsEmpty());
  EXPECT_FALSE(Panel().IsCanClickUI());

  RunFrames(1.6s);
  EXPECT_THAT(CellsShowing("letter"), ElementsAre(1, 100, 103, 400));
  EXPECT_EQ(events.Events().size(), 4);
  EXPECT_EQ(letter.WorldPosition(), place);
  EXPECT_FALSE(needle.IsActiveInHierarchy());
  EXPECT_TRUE(Panel().LetterContainer().SelectorEnable());
  EXPECT_EQ(Count(ItemId::Compass), 1);
}

// RAT is the bonus word; the other three answer 3 of 4 words, hence the rate of 0.75. With 400
// revealed, only 401 and 402 of ACT remain for the rocket. The captures start after this
// preparation, so that they hold the rocket's events alone.
TEST_F(HintLayerTest, ARocketWithFewerCellsLeftWinsOnceAndPaysForTheBonusWords) {
  for (const char* word : {"RAT", "CART", "CAT", "TAR"}) Trace(word);
  Reveal({400});
  const AnalyticsCapture analytics;
  const EventCapture events{EventLetterWillShow, EventCollectExtraWordanim};
  Use(HINT_3);
  RunFrames(1.6s);
  EXPECT_THAT(events.Of<int>(EventLetterWillShow), ElementsAre(401, 402));
  EXPECT_THAT(events.Of<int>(EventCollectExtraWordanim), ElementsAre(1));
  EXPECT_THAT(analytics.Of("bt_new_hint3"),
              ElementsAre(R"({"puzzle":"classic","word_found_rate":0.75,"letters_left":2})"));
  EXPECT_EQ(Record().TopLevel(), 3);
  EXPECT_FALSE(Panel().IsCanClickUI());
}

TEST_F(HintLayerTest, ThePaperPlaneRevealsTheBetterWordOrJustTheCell) {
  // With 1 and 2 revealed, CART has two cells left (0 and 3) and CAT three (0, 100 and 200).
  // Picking their shared cell 0 must therefore complete CAT.
  Reveal({1, 2});
  Cell(0).OnHint4();  // CART is longer, but CAT has more to reveal
  RunFrames(2.5s);
  EXPECT_THAT(CellsShowing("tile"), ElementsAre(0, 100, 200));
  EXPECT_THAT(Level().GetUnfinishedWords(), ElementsAre("CART", "TAR", "ACT"));

  UseRemoteValues(R"({"HintAdd": {"paperplane_reveal": "letter"}})");
  Cell(401).OnHint4();
  RunFrames(2s);
  EXPECT_THAT(CellsShowing("letter"), ElementsAre(0, 100, 200, 401));
  EXPECT_EQ(Count(ItemId::PaperPlane), 0);
}

TEST_F(HintLayerTest, APickThatCannotBeCarriedOutSpendsNothingAndBlocksNothing) {
  const LogCapture log;
  // A reveal mode that is not known logs one error, and both planes stay in the bag.
  UseRemoteValues(R"({"HintAdd": {"paperplane_reveal": "line"}})");
  Cell(0).OnHint4();
  EXPECT_EQ(log.Errors().size(), 1);
  EXPECT_EQ(Count(ItemId::PaperPlane), 2);

  UseRemoteValues(R"({"HintAdd": {"paperplane_reveal": "word"}})");
  Bag().ClearItem(ItemId::PaperPlane, true);
  Cell(0).OnHint4();
  EXPECT_TRUE(Panel().IsCanClickUI());
  EXPECT_TRUE(Level().GetLetterData(0)->IsOpen());
}

// Two owned and three bought make 5 in the bag, while the label climbs from 3. Had the tap in
// between been obeyed, a magnifier would be gone and the bag would hold 4.
TEST_F(HintLayerTest, AButtonCountsUpAPurchaseDeafToTapsAndCountsASaleDown) {
  UseRemoteValues(kClassicEconomy);
  ButtonHint& button = ButtonOf(HINT_1);
  Bag().AddItem(ItemId::Coin, 270, true);
  HintPurchaseManager::Instance().TryPurchaseHintByCurrency(
      HINT_1, [&](HINT_BTN_TYPE, const Hint& bought) { button.DoPurchaseSuccessTween(bought); });
  const Label& count = *button.Find("owned")->Find<Label>("count");
  EXPECT_EQ(count.GetText(), "3");
  button.Click();
  RunFrames(1s);
  EXPECT_EQ(count.GetText(), "5");
  EXPECT_EQ(Count(ItemId::Magnifier), 5);

  // Without any owned, the button shows its price, which the sale changes.
  Bag().ClearItem(ItemId::Magnifier, true);
  WzAttachedPropManager::Instance().SetHintCostRatio(0.8f);
  button.ShowHintCostRatioAnim();
  RunFrames(1.5s);
  EXPECT_EQ(button.Find<Label>("price")->GetText(), std::to_string(button.HintCost()));
  // 0.8f lies slightly above 0.8, so (1 - 0.8f) * 100 is just under 20; cutting off the fraction
  // instead of rounding would give 19.
  EXPECT_EQ(button.Find("sale")->Find<Label>("count")->GetText(), "-20%");
}

}  // namespace
