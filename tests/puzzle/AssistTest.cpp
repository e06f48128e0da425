/*
 * Checks the aids a player gets during a level: the choice of hint cells, combo points, praise,
 * the pointer at a hint button and the tip that names a word. The tests drive the game with traced
 * words, directly sent events and stepped time, then compare return values or the events recorded
 * by an EventCapture. The combo, pointer and tip managers are singletons, initialised before the
 * level under test is entered. Cell ids in the expectations are row times 100 plus column, so 402
 * is row 4, column 2.
 */
#include "core/TimerManager.h"
#include "engine/Engine.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/assist/GameStuckPlayerProtectManager.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "puzzle/assist/MPlayDataHints.h"
#include "puzzle/assist/PositiveFeedbackMgr.h"

using namespace testing;
using enum EventKeys;
using enum HINT_BTN_TYPE;

namespace {

class AssistTest : public RulesFixture {
 protected:
  void SetUp() override {
    Clock::StartStepped(1'800'000'000'000);
    StartUpWithTestLevels();
  }
  static void Wait(int seconds) {
    // Time passes in steps of 100 ms, so Wait(31) makes 310 steps instead of one jump.
    for (int i = 0; i < seconds * 10; ++i) Engine::Step(100ms);
  }
  // The default text uses letters of the level but spells none of its four words, so it counts as
  // a wrong try.
  static void TraceWrong(int times, const std::string& text = "TRC") {
    for (int i = 0; i < times; ++i) Trace(text);
  }
};

TEST_F(AssistTest, HintsTakeCrossingCellsAtRandomAndTheRestInWordOrder) {
  Enter();
  const MPlayDataHints hints;
  std::set<std::vector<int>> magnified;
  // Each draw yields one of the two cells where words cross, 0 or 3. Fifty draws make it all but
  // certain that both turn up.
  for (int i = 0; i < 50; ++i) magnified.insert(Ids(hints.GetRandomCrossLetterHint(1, 1)));
  EXPECT_THAT(magnified, ElementsAre(ElementsAre(0), ElementsAre(3)));
  // Both crossings are taken first; the third place goes to the next closed cell in word order,
  // which is 1.
  EXPECT_THAT(Ids(hints.GetRandomCrossLetterHint(3, 2)), ElementsAre(0, 1, 3));
  EXPECT_THAT(Ids(hints.GetRandomCrossLetterHint(1, 2)), ElementsAre(0, 3));

  Trace("CART");
  // CART has opened cells 0 to 3, including both crossings, so word order decides alone: 100 and
  // 200 from CAT, then 103 from TAR. The expectation lists them in ascending order.
  EXPECT_THAT(Ids(hints.GetRandomCrossLetterHint(3, 2)), ElementsAre(100, 103, 200));
  EXPECT_THAT(hints.GetAllUnHintLetterStrList(), ElementsAre("A", "T", "A", "R", "A", "C", "T"));
  EXPECT_THAT(Ids(hints.GetSpecificLetterHints("T")), ElementsAre(200, 402));
}

TEST_F(AssistTest, HintsSpareTheCellOfferedForAnAdWhileTheyCan) {
  Enter();
  const MPlayDataHints hints;
  for (const char* word : {"CART", "CAT", "TAR"}) Trace(word);
  Record().SetTopLevelRewardAdLetterId(400);
  // Only ACT is left, with cells 400 to 402. Two hints can be met without 400, but three cannot,
  // so the next request uses it up and the record falls back to -1.
  EXPECT_THAT(Ids(hints.GetRandomCrossLetterHint(2, 2)), ElementsAre(401, 402));
  EXPECT_EQ(Record().TopLevelRewardAdLetterId(), 400);
  EXPECT_THAT(Ids(hints.GetRandomCrossLetterHint(3, 2)), ElementsAre(400, 401, 402));
  EXPECT_EQ(Record().TopLevelRewardAdLetterId(), -1);
}

TEST_F(AssistTest, ACombosPointsOutlastAWrongWordAndAnEarlierCareer) {
  WinLevels(7);
  auto& combos = LetterSpeltComboManager::Instance();
  combos.Init();
  EXPECT_EQ(combos.GetTotalScore(GamePlayType::Normal), 44);

  Enter();
  EventCapture events{SpeltComboEvent::OnComboShow};
  // Sending the event directly lets one word complete eleven times without being traced. Eleven
  // completions give ten combo shows, numbered from 1.
  for (int i = 0; i < 11; ++i) EventCenter::Send(EventWordCompleted, "CAT");
  EXPECT_THAT(events.Of<int>(SpeltComboEvent::OnComboShow), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  TraceWrong(1);
  Trace("CAT");
  // The wrong word restarts the count, so one more CAT gives 1, while the points already earned in
  // level 8 stay. The total adds them to the earlier ones: 44 + 66 = 110.
  EXPECT_EQ(combos.GetData("Normal_8_Combo", 0), 1);
  EXPECT_EQ(combos.GetLevelComboScore(8, GamePlayType::Normal), 66);
  EXPECT_EQ(combos.GetTotalScore(GamePlayType::Normal), 110);
}

TEST_F(AssistTest, PraiseFollowsRunsTheLongestWordAndTheLastWord) {
  UseRemoteValues(R"({"Feedback": {"new_spell_effect_switch": true, "new_spell_effect_num": 2}})");
  EventCapture events{EventShowNewFeedbackTip};
  for (const bool landsBeforeTheWin : {false, true}) {
    Enter();
    for (const char* word : {"CART", "CAT", "TAR", "ACT"}) {
      Trace(word);
      // In the first pass the game ends before the last word's show event arrives; in the second
      // the event comes first. One capture spans both passes, so the final list holds the praise
      // of both.
      if (!landsBeforeTheWin && Game().CheckLevelComplete()) Game().OnGameEnd();
      EventCenter::Send(EventShowWordComplete);
    }
    Game().OnGameEnd();
    EventCenter::Send(EventShowWordComplete);
    EXPECT_EQ(events.Events().back().Param3.As<int>(), 3);
  }
  using enum FeedbackWord;
  EXPECT_THAT(events.Of<FeedbackWord>(EventShowNewFeedbackTip),
              ElementsAre(Nice, Great, Excellent, Nice, Super, Amazing));
}

class StuckPointerTest : public AssistTest {
 protected:
  void SetUp() override {
    AssistTest::SetUp();
    stuck_.Init();
    Enter();
  }
  auto Pointed() const { return events_.Of<HINT_BTN_TYPE>(GameStuckCheckEventKeys::TipAppointedHint); }
  auto TakenBack() const { return events_.Of<HINT_BTN_TYPE>(GameStuckCheckEventKeys::CancelTipAppointedHint); }

  GameStuckCheckManager& stuck_ = GameStuckCheckManager::Instance();
  // Built with the fixture object and therefore before SetUp() runs. It gathers events for the
  // whole test, so later expectations include earlier pointers.
  EventCapture events_{GameStuckCheckEventKeys::TipAppointedHint, GameStuckCheckEventKeys::CancelTipAppointedHint};
};

TEST_F(StuckPointerTest, ComesAfterTheFirstIdleTimeAndOnlyWhenSwitchedOn) {
  stuck_.TryDispatchStartCheck();
  TraceWrong(3);
  Wait(31);
  EXPECT_THAT(Pointed(), IsEmpty());

  UseRemoteValues(R"({"GameStuck": {"shake_func": true}})");
  Trace("C");
  Wait(29);
  // A repeated call must not restart the idle time: 29 seconds before it and 2 after it are enough
  // for the pointer.
  stuck_.TryDispatchStartCheck();
  EXPECT_THAT(Pointed(), IsEmpty());
  Wait(2);
  EXPECT_THAT(Pointed(), ElementsAre(HINT_1));
  Trace("CAT");
  EXPECT_THAT(TakenBack(), ElementsAre(HINT_1));

  stuck_.TryDispatchStartCheck();
  Game().OnGameLeave();
  Wait(31);
  EXPECT_THAT(Pointed(), SizeIs(1));
}

TEST_F(StuckPointerTest, CyclesThroughTheUnlockedHintsPreferringThoseOwned) {
  UseRemoteValues(
      R"({"GameStuck": {"shake_func": true, "hint_loop": true}, "HintOpenLevel": {"hint": 0, "rocket": 9, "plane": 0}})");
  for (int round = 0; round < 5; ++round) {
    // The rocket opens at level 9, so the pointer alternates between HINT_1 and HINT_4. Once a
    // paper plane is owned HINT_4 is preferred, and the last round repeats it instead of returning
    // to HINT_1.
    if (round == 3) Bag().AddItem(ItemId::PaperPlane, 1, true);
    TraceWrong(3);
    // Trying a hint takes back the current pointer, even when that was HINT_4, before the next
    // round starts.
    EventCenter::Send(EventTryUseHint, HINT_1, false);
  }
  EXPECT_THAT(Pointed(), ElementsAre(HINT_1, HINT_4, HINT_1, HINT_4, HINT_4));
  EXPECT_EQ(TakenBack(), Pointed());
}

class SpellingTipTest : public AssistTest {
 protected:
  void SetUp() override {
    AssistTest::SetUp();
    // The first tip of a day needs three wrong words in a row, the second to fourth need one each,
    // and there is no rule for a fifth.
    UseRemoteValues(R"({"GameStuckPlayerProtect": {"daily_auto_hint_switch": true, "rules": {"daily_auto_hint": [
        {"level_range": [1, 100], "rules": [{"times": 1, "coins_max": 50, "wrong_continuity": 3},
                                            {"times": 2, "coins_max": 50, "wrong_continuity": 1},
                                            {"times": 3, "coins_max": 50, "wrong_continuity": 1},
                                            {"times": 4, "coins_max": 50, "wrong_continuity": 1}]}]}}})");
    TimerManager::Instance().Init();
    GameStuckPlayerProtectManager::Instance().Init();
    Enter();
  }
  auto Tips() const { return events_.Of<std::string>(GameStuckPlayerProtectEventKeys::TipSpell); }

  EventCapture events_{GameStuckPlayerProtectEventKeys::TipSpell};
};

TEST_F(SpellingTipTest, IsForThoseWhoCannotPayAndStaysUntilTheyAct) {
  AnalyticsCapture analytics;
  EventCapture withdrawn{GameStuckPlayerProtectEventKeys::CancelTipSpell};
  TraceWrong(2);
  // A correct word breaks the run, so two wrong words on either side of it do not add up to three.
  Trace("ACT");
  TraceWrong(2);
  // Each pass removes one obstacle after testing it: 51 coins exceed the limit of 50, and an owned
  // paper plane is a hint the player could use. The compass added later does not hold the tip
  // back.
  for (const auto& [item, count] : {std::pair{ItemId::Coin, 51}, {ItemId::PaperPlane, 1}}) {
    Bag().AddItem(item, count, true);
    TraceWrong(1);
    Bag().CostItem(item, 1, true, true);
  }
  EXPECT_THAT(Tips(), IsEmpty());

  Bag().AddItem(ItemId::Compass, 1, true);
  TraceWrong(1);
  EXPECT_THAT(analytics.Of("no_coin_hint"), ElementsAre(R"({"word":"TAR","daily_count":1})"));
  EventCenter::Send(EventTryUseHint, HINT_1, false);
  // Neither trying a hint nor tracing a single letter withdraws the tip; two letters do.
  Trace("C");
  EXPECT_THAT(withdrawn.Events(), IsEmpty());
  Trace("CA");
  EXPECT_THAT(withdrawn.Events(), SizeIs(1));
}

TEST_F(SpellingTipTest, PicksTheLikeliestWordAsOftenAsADayAllows) {
  TraceWrong(3, "ARR");
  // The third ARR brought the first tip and the next three words bring one each. The final RRR
  // finds the day's four tips used up.
  for (const char* wrong : {"RRR", "TRRRR", "RRRRR", "RRR"}) Trace(wrong);
  EXPECT_THAT(Tips(), ElementsAre("ACT", "CAT", "TAR", "CART"));

  // A day later the count starts again, so three wrong words are needed once more and add a single
  // tip: 4 + 1 = 5.
  Clock::Advance(24h);
  TimerManager::Instance().Update(1.5s);
  Enter();
  TraceWrong(3);
  EXPECT_THAT(Tips(), SizeIs(5));
}

}  // namespace
