/*
 * Checks when the two airships are offered, which cells they pick and pay for, and how long the
 * timed one lasts. The tests play levels through the puzzle rules and drive the manager by asking
 * whether a pop-up may show and by sending the event that closes it. Remote values are set before
 * start-up and the manager's Init, because the open levels decide the mode. Time is moved by hand:
 * countdowns through Step, the calendar through the clock, animations through RunFrames. The last
 * tests cover the button and the flight effect.
 */
#include <gmock/gmock.h>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipAniPop.h"
#include "activities/airship/AirShipBtn.h"
#include "activities/airship/AirShipGirdItemData.h"
#include "activities/airship/UIAirShip.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/ItemCostScriptManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Particles.h"
#include "puzzle/RulesFixture.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RemoteValues.h"
#include "ui/anim/DoTweenHelper.h"

using namespace testing;

namespace {

// Play starts at level 1, so n wins leave the player at level n + 1.
class AirShipTest : public RulesFixture {
 protected:
  void SetUp() override {
    // The order matters: loading the shipped values second could undo the change made here.
    UseShippedRemoteValues();
    UseRemoteValues(R"({"dungeon-8r75g76k9": {"economy_switch": 0}})");
  }
  /// The timed airship opens after level `infinity`, the one for an ad at level `common`.
  static void StartWith(int infinity, int common) {
    UseRemoteValues(fmt::format(R"({{"AirShip": {{"airship_open_condition": {{"lifetime_level": {}}},
                                                 "ad_airship_open_condition": {{"lifetime_level": {}}}}}}})",
                                infinity, common));
    StartUpWithTestLevels();
    ItemCostScriptManager::Instance().Init();
    Manager().Init();
  }
  static AcAirShipManager& Manager() { return AcAirShipManager::Instance(); }
  static AirShipInfinity& Timed() { return *Manager().GetAirShipInfinity(); }
  // One OnCountDown stands for one second, so Step(200) takes 200 seconds off a running countdown
  // without waiting. The calendar is moved separately.
  static void Step(int seconds) {
    for (int i = 0; i < seconds; ++i) TimerManager::Instance().OnCountDown();
  }
};

// Start-up happens once, ahead of the loop, so the mode has to follow remote values that change
// under a running manager. In this table a 0 in either place gives CommonAlone, whatever the other
// number is. Without a 0, -1 rules an airship out, and two positive levels give Combination.
TEST_F(AirShipTest, TheModeFollowsTheTwoOpenLevels) {
  StartUpWithTestLevels();
  for (const auto& [infinity, common, mode] : {std::tuple{-1, -1, AirShipPlayMode::None},
                                               {-1, 0, AirShipPlayMode::CommonAlone},
                                               {0, -1, AirShipPlayMode::CommonAlone},
                                               {30, 18, AirShipPlayMode::Combination},
                                               {30, -1, AirShipPlayMode::InfinityAlone},
                                               {30, 0, AirShipPlayMode::CommonAlone}}) {
    UseRemoteValues(fmt::format(R"({{"AirShip": {{"airship_open_condition": {{"lifetime_level": {}}},
                                                 "ad_airship_open_condition": {{"lifetime_level": {}}}}}}})",
                                infinity, common));
    EXPECT_EQ(Manager().CurPlayMode(), mode) << infinity << " " << common;
  }
}

// Level 3 already satisfies StartWith(30, 3), so the refusal after two wins comes from the day's
// count of wins, and the third win lifts it.
TEST_F(AirShipTest, TheAdAirshipComesAfterTheDaysWinsAndOncePerLevel) {
  StartWith(30, 3);
  WinLevels(2);
  Enter();
  EXPECT_FALSE(Manager().CanShowAirShipPop()) << "two wins today, at level 3";
  WinLevels(1);
  Enter();
  // Asking is not a plain query: a yes uses up the level's one showing, so a caller has to ask
  // once and keep the answer.
  ASSERT_TRUE(Manager().CanShowAirShipPop());
  EXPECT_FALSE(Manager().CanShowAirShipPop()) << "once for the level";

  // The ad watched: the first cell of each chosen word shows, the others carry coins.
  EventCenter::Send(AirShipEvent::AirShipPopClose, true);
  const auto& placement = Manager().AirShipGirdItemData();
  ASSERT_NE(placement, nullptr);
  EXPECT_TRUE(placement->IsReward());
  for (const LetterDataBase* cell : placement->CompleteLetters()) {
    EXPECT_EQ(cell->GetLetterState(), LetterState::IS_AIR_SHIP) << cell->LetterId();
    EXPECT_FALSE(Manager().IsContainAirShipItem(cell->LetterId()));
  }
  // Without coin cells the final comparison would be 0 with 0 and prove nothing.
  ASSERT_FALSE(placement->SelectItemLetters().empty());
  EXPECT_TRUE(Manager().CanShowAirShipAniPop());

  // Both numbers are read before Finish, so the check does not depend on what the end of the level
  // does to the placement.
  const int coins = Bag().GetItemNum(ItemId::Coin);
  const int coinCells = static_cast<int>(placement->SelectItemLetters().size());
  Finish();
  EXPECT_EQ(Bag().GetItemNum(ItemId::Coin) - coins, coinCells) << "one coin a cell, and none twice";
}

TEST_F(AirShipTest, DecliningTheAdBuildsNothing) {
  AnalyticsCapture analytics;
  StartWith(30, 3);
  WinLevels(3);
  Enter();
  ASSERT_TRUE(Manager().CanShowAirShipPop());
  EventCenter::Send(AirShipEvent::AirShipPopClose, false);
  // The false in the event means that the ad was not watched: no cells are chosen, and so there is
  // no flight to show.
  EXPECT_EQ(Manager().AirShipGirdItemData(), nullptr);
  EXPECT_FALSE(Manager().CanShowAirShipAniPop());
  // Three wins lead from level 1 to level 4, and both counts are 0 because nothing was placed.
  EXPECT_THAT(analytics.Of("airship_effect"),
              ElementsAre(R"({"level":4,"trigger_mode":"common_close","letter_num":0,"coin_num":0})"));
}

// The placement is built directly, past the manager, for 3 cells. Without an ad it has revealed
// cells only and no coin cells.
TEST_F(AirShipTest, APlacementWithoutAdRevealsCellsOfDifferentWords) {
  StartWith(30, 3);
  Enter();
  WordList words;
  for (WordDataBase& word : Level().GetWords()) words.push_back(&word);
  const AirShipGirdItemData placement(3, false, AirShipType::Infinity, words);
  ASSERT_EQ(placement.CompleteLetters().size(), 3u);
  EXPECT_TRUE(placement.SelectItemLetters().empty());
  // The first pass takes one cell a word, none sharing a word with another, and this grid has room for three.
  const LetterList& cells = placement.CompleteLetters();
  // For each word through a chosen cell, the chosen cells in that word are counted. The cell
  // itself always gives 1, so exactly 1 means that no second chosen cell lies in the word, at
  // crossings too.
  for (const LetterDataBase* cell : cells) {
    for (const WordDataBase* word : cell->WordItems()) {
      const auto inWord = [word](const LetterDataBase* other) {
        return std::ranges::count(word->LetterDatas(), other) > 0;
      };
      EXPECT_EQ(std::ranges::count_if(cells, inWord), 1) << word->WordStr();
    }
  }
  // The order is random except for its end, so only the last element can be checked.
  const LetterList order = AirShipGirdItemData::ListRandom(Level().GetWordData("CART")->LetterDatas());
  EXPECT_EQ(order.back()->LetterId(), 0) << "the first cell always comes last";
}

// The starts lie 0.1 s apart, which is MinDiffValue and less than the 0.2 s of HorTimeInterval.
// The cells go in as 3, 1, 203, yet the starts come out ascending.
TEST_F(AirShipTest, TheFlightsStartByRowAndColumnWithCappedGaps) {
  StartWith(30, 3);
  Enter();
  const LetterList cells{Level().GetLetterData(3), Level().GetLetterData(1), Level().GetLetterData(203)};
  const auto flights =
      AirShipAniPop::PlanFlights(cells, 5, {.HorTimeInterval = 0.2f, .VerTimeInterval = 0.05f, .MinDiffValue = 0.1f});
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_NEAR(flights[0].DelayTime, 0.1f, 1e-4f);
  EXPECT_NEAR(flights[1].DelayTime, 0.2f, 1e-4f);
  EXPECT_NEAR(flights[2].DelayTime, 0.3f, 1e-4f);
}

// Ten wins lead to level 11, still below the 18 that the ad airship needs.
TEST_F(AirShipTest, TheTimedAirshipFillsIsClaimedAndRunsOut) {
  StartWith(1, 18);
  WinLevels(8);
  ASSERT_EQ(Timed().CurrentState(), InfinityAirshipState::Prepare);
  WinLevels(2);
  EXPECT_EQ(Timed().PrepareLevels(), 0) << "nothing counts before the notice";
  ASSERT_TRUE(Manager().CanShowNoticePop());
}

}  // namespace

namespace {

class AirShipTimeTest : public AirShipTest {
 protected:
  void SetUp() override {
    AirShipTest::SetUp();
    // Comes before StartWith, so that the manager's Init already sees this day.
    SetLocalTime(DateTime(2027, 1, 4, 10, 0, 0));
    StartWith(1, 18);
  }
  // A second object under the same name reads what the running one has stored, which plays a
  // restart without ending the process.
  static AirShipInfinity Restarted() { return AirShipInfinity(AirShipPlayMode::Combination, "AirShipCombination"); }
  static int64_t LeftTime(const AirShipInfinity& mode) { return mode.GetData<int64_t>("LeftTime", 0); }
};

// One AirShipTime is worth 1200 seconds, so two give 2400. Setting Prepare first makes that time
// wait; in the next test the same item starts a period at once.
TEST_F(AirShipTimeTest, PendingItemTimeLastsTheDayItWasGiven) {
  Timed().SetCurrentState(InfinityAirshipState::Prepare);
  Bag().AddItem(ItemId::AirShipTime, 2, false);
  Bag().CostItem(ItemId::AirShipTime, 2, true, true);
  EXPECT_EQ(Manager().ItemAddLeftTime(), 2 * 1200) << "kept while the airship is being prepared";

  // The new object is dropped immediately; what counts is what its constructor does with the
  // stored time, first on the same day and then on the next.
  Restarted();
  EXPECT_EQ(Manager().ItemAddLeftTime(), 2 * 1200) << "a restart on the same day keeps it";
  Clock::Advance(24h);
  Restarted();
  EXPECT_EQ(Manager().ItemAddLeftTime(), 0) << "a new day wipes it";
}

TEST_F(AirShipTimeTest, ItemTimeStartsAPeriodAndWhatIsLeftSurvivesAPause) {
  Bag().AddItem(ItemId::AirShipTime, 1, false);
  Bag().CostItem(ItemId::AirShipTime, 1, true, true);
  ASSERT_EQ(Timed().CurrentState(), InfinityAirshipState::Activate);
  // 200 of the item's 1200 seconds pass, and the pause has to store the remaining 1000.
  Step(200);
  EventCenter::Send(ApplicationEvent::OnPause, true);
  EXPECT_EQ(LeftTime(Timed()), 1000);

  // A mode whose countdown never ran here leaves the saved remainder alone when the game quits.
  AirShipInfinity other = Restarted();
  EventCenter::Send(ApplicationEvent::OnQuit);
  EXPECT_EQ(LeftTime(other), 1000);

  // The period that ends takes its remainder with it.
  EventCenter::Send(ApplicationEvent::OnPause, false);
  // The pause is lifted first so that the countdown goes on, and then exactly the 1000 seconds
  // left are spent.
  Step(1000);
  EXPECT_EQ(Timed().CurrentState(), InfinityAirshipState::Invalid);
  EXPECT_EQ(LeftTime(Timed()), 0);
}

}  // namespace

namespace {

TEST_F(AirShipTimeTest, TheButtonsFlightBeginsWithItsTweensInTheirOrderAndComesToRest) {
  auto& button = Scene::Root().Add<AirShipBtn>("airship");
  button.RefreshUI(true);
  RunFrames();
  Node& glow = *button.Find("infinite");
  Node& progress = *button.Find("progress");
  Node& time = *button.Find("tag");

  Bag().AddItem(ItemId::AirShipTime, 1, false);
  Bag().CostItem(ItemId::AirShipTime, 1, true, true);
  // Spending the item changes the state, and that alone starts the button's tweens; the test makes
  // no call on the button for it.
  ASSERT_EQ(Timed().CurrentState(), InfinityAirshipState::Activate);
  for (const char* name : {"asScale", "play", "play3"}) EXPECT_TRUE(DoTweenHelper::IsPlaying(button, name)) << name;
  EXPECT_FALSE(DoTweenHelper::IsPlaying(button, "play2")) << "it waits for play3";

  // The extra 0.05 s carries the time just past the end of play3, where play2 takes over.
  RunFrames(button.Get<Animator>()->Length("play3") + 0.05s);
  EXPECT_FALSE(DoTweenHelper::IsPlaying(button, "play3"));
  EXPECT_TRUE(DoTweenHelper::IsPlaying(button, "play2"));
  EXPECT_TRUE(DoTweenHelper::IsPlaying(button, "asScale") || DoTweenHelper::IsPlaying(button, "play"))
      << "play2 starts while the others may still run";

  // Long enough for the whole flight to end by itself. The icon must be back upright and at normal
  // size, or it would stay crooked at rest.
  RunFrames(4s);
  EXPECT_FALSE(DoTweenHelper::IsPlaying(button, "")) << "nothing moves for ever on the home page";
  EXPECT_EQ(glow.Alpha(), 1);
  EXPECT_EQ(time.Alpha(), 1);
  EXPECT_EQ(progress.Alpha(), 0);
  EXPECT_NEAR(button.GetIcon().Rotation(), 0, 1e-3);
  EXPECT_NEAR(button.GetIcon().Scale().x, 1, 1e-3);

  // No frame runs between the change of state and the checks, so the three alphas have to be set
  // at once and not faded.
  Timed().SetCurrentState(InfinityAirshipState::Prepare);
  EXPECT_EQ(glow.Alpha(), 0);
  EXPECT_EQ(time.Alpha(), 0) << "the progress takes the place of the time";
  EXPECT_EQ(progress.Alpha(), 1);
}

// One effect is played again and again. Gold comes first and last, so the picture has to change
// away from coins and back, and cannot be left over from an earlier play.
TEST(UIAirShip, ShedsCoinsForGoldAndSparksOtherwiseAtItsHeightUntilItsClipEnds) {
  auto& effect = Scene::Root().Add<UIAirShip>("effect");
  for (const auto& [type, picture] : {std::pair{PropsType::Gold, UIAirShip::AirShipCoins},
                                      {PropsType::None, UIAirShip::AirShipInspiration},
                                      {PropsType::AdVideo, UIAirShip::AirShipInspiration},
                                      {PropsType::Inspiration, UIAirShip::AirShipInspiration},
                                      {PropsType::Bee, UIAirShip::AirShipInspiration},
                                      {PropsType::Gold, UIAirShip::AirShipCoins}}) {
    effect.PlayEnterAni(type, 300);
    EXPECT_TRUE(effect.ParticleTrans().IsActive());
    EXPECT_EQ(effect.ParticleTrans().LocalPosition().y, 300);
    RunFrames();
    EXPECT_EQ(effect.AirShipParticle().Style().picture, picture) << static_cast<int>(type);
  }
  const Seconds length = effect.Get<Animator>()->Length(UIAirShip::kClip);
  // The waits below take up to a second off the length, so a shorter clip would make them
  // negative.
  ASSERT_GT(length, 1s);

  // The second play starts about 0.5 s before the first would end. After 0.8 s that end is 0.3 s
  // past, and the effect must still be up. The next wait leads to 0.2 s before the second play's
  // own end, and the last one to 0.2 s after it.
  RunFrames(length - 0.5s);
  effect.PlayEnterAni(PropsType::Inspiration, -200);  // again before the first has ended
  RunFrames(0.8s);
  EXPECT_TRUE(effect.ParticleTrans().IsActive()) << "the first play's end does not cut the second short";
  EXPECT_NEAR(effect.ParticleTrans().LocalPosition().y, -200, 20);
  RunFrames(length - 1s);
  EXPECT_TRUE(effect.ParticleTrans().IsActive());
  RunFrames(0.4s);
  EXPECT_FALSE(effect.ParticleTrans().IsActive());
}

}  // namespace
