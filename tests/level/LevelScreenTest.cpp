/*
 * Plays a small crossword on the real level screen with pointer events and checks what the player
 * would see, which events were sent and what was recorded. Open starts the game and enters the
 * level, Hold and Spell turn letters into finger movement over the wheel, and RunFrames lets the
 * animations advance. Answers take effect in two steps, at the trace and at the landing of the
 * flying letters, so many tests check both before and after a stretch of frames. Panels and cells
 * are looked up anew on each use because some tests close the screen and enter it again.
 */
#include <set>

#include "config/RemoteConfigManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "level/complete/GameWinBoxFlyPop.h"
#include "level/complete/GameWinPanelV3.h"
#include "level/dictionary/ExtraWordUI.h"
#include "level/grid/GridItemLayer.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/guide/Hint4UsePanel.h"
#include "level/guide/Tutorial.h"
#include "level/hints/HintLayer.h"
#include "level/screen/GameView.h"
#include "level/screen/MainPlayGround.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "level/wheel/SpeltDisplay.h"
#include "profile/settings/Quit.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/assist/GameStuckPlayerProtectManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DGuide.h"
#include "support/Frames.h"
#include "support/TestServer.h"
#include "ui/guide/TutorialManager.h"
#include "ui/guide/TutorialOperate.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/UIManager.h"

namespace {

using enum EventKeys;
using testing::ElementsAre;
using testing::Key;

/// The fixture's test level on its real screen, past the tutorial, played with real pointer events.
class LevelScreenTest : public RulesFixture {
 protected:
  // Winning one level makes level 2 the one that is played. The view factory has to be set before
  // Enter, and a short wait leaves the cells still on their way in.
  static void Open(Seconds wait = 2s) {
    Screen::Resize(Screen::kDesignSize);
    StartUpWithTestLevels();
    DGuide::Instance().SetProgress(DGuide::FinalProgressStep);
    WinLevels(1);
    Game().SetViewFactory(GameViewBase::Create);
    Enter();
    RunFrames(wait);
  }

  static MainPlayGround& Panel() { return *UI().GetPanel<MainPlayGround>(); }
  static LetterContainerBase& Wheel() { return Panel().LetterContainer(); }
  static UILetterGridBase& Cell(int id) { return *Panel().GridContainer().GetUILetterGrid(id); }
  static bool LooksSolved(int id) { return Cell(id).Find("tile")->IsActive(); }

  /// Moves over the letters without lifting the finger; a letter may come twice.
  static void Hold(std::string_view letters) {
    // Takes the first wheel letter with this character and reads its position at call time, so it
    // also works after a shuffle. Letters must not be empty, and each must be on the wheel.
    const auto place = [](char letter) { return Wheel().LettersOf({&letter, 1}).at(0)->WorldPosition(); };
    Input::PointerDown(place(letters[0]));
    // Eight moves per leg give the wheel a path to judge rather than a jump.
    for (size_t i = 1; i < letters.size(); ++i) {
      for (int step = 1; step <= 8; ++step)
        Input::PointerMove(Lerp(place(letters[i - 1]), place(letters[i]), step / 8.0f));
    }
  }
  static void Spell(std::string_view letters) {
    Hold(letters);
    // Lifts the finger where it last was, so that the release adds no movement of its own.
    Input::PointerUp(Input::LastEvent().position);
  }
};

// Runs each of its tests twice, with the selector switched on and off. The value has to be set
// before Open, while the wheel is not yet built.
class WheelInputTest : public LevelScreenTest, public testing::WithParamInterface<bool> {
  void SetUp() override {
    UseRemoteValues(GetParam() ? R"({"LetterSelector": {"switch": true}})"
                               : R"({"LetterSelector": {"switch": false}})");
    Open();
  }
};
INSTANTIATE_TEST_SUITE_P(SelectorOrCollider, WheelInputTest, testing::Bool());

// A single letter ends the trace without counting as a spelt word. In TRCRA the return to R drops
// C, which leaves TRA. Both shuffle taps are recorded, although the second comes while the letters
// still move.
TEST_P(WheelInputTest, SpellsWhatTheFingerMeansWhereverTheLettersAre) {
  const EventCapture events{EventLettersSpeltFinish, EventMainPlaySpeltEnd};
  Spell("C");
  EXPECT_THAT(events.Keys(), ElementsAre(EventMainPlaySpeltEnd));
  Spell("TRCRA");  // C is taken back

  for (int i = 0; i < 2; ++i) TapAt(Wheel().Find("shuffle")->WorldPosition());
  Spell("TC");  // not while they move
  RunFrames(0.5s);
  Spell("CRT");
  EXPECT_THAT(events.Of<std::string>(EventLettersSpeltFinish), ElementsAre("TRA", "CRT"));
  EXPECT_EQ(Record().ShuffleUseCount(), 2);
}

// CAT fills cells 0, 100 and 200, whose tiles turn solved on landing and not at the trace. The
// second CAT is already answered and must add no event, so the list holds one complete run: the
// word, its three letters, the landing, the completion.
TEST_F(LevelScreenTest, AnAnswerFliesInOnceAndLandsInWordOrder) {
  Open();
  const EventCapture events{EventOnWordWillShow, EventLetterWillShow, EventMoveSpeltresultEnd, EventShowWordComplete};
  Spell("CAT");
  EXPECT_TRUE(Game().CurGameView()->HasMovingLetter());
  EXPECT_FALSE(LooksSolved(200));
  RunFrames(1s);
  Spell("CAT");
  RunFrames(1s);

  EXPECT_FALSE(Game().CurGameView()->HasMovingLetter());
  EXPECT_TRUE(LooksSolved(200));
  EXPECT_FALSE(LooksSolved(1));
  EXPECT_THAT(events.Of<int>(EventLetterWillShow), ElementsAre(0, 100, 200));
  EXPECT_THAT(events.Keys(), ElementsAre(EventOnWordWillShow, EventLetterWillShow, EventLetterWillShow,
                                         EventLetterWillShow, EventMoveSpeltresultEnd, EventShowWordComplete));
}

TEST_F(LevelScreenTest, APickedLettersRingGrowsAndFadesFromAPictureAsSharpAsTheWindowShowsIt) {
  Open();
  Hold("C");
  const Node& letter = *Wheel().LettersOf("C").at(0);
  ASSERT_TRUE(letter.Find<Image>("ring"));
  const Image& ring = *letter.Find<Image>("ring");
  RunFrames();
  EXPECT_GT(ring.Alpha(), 0.4f);
  EXPECT_LT(ring.Scale().x, 1.0f);
  // At its largest the ring covers as many pixels of the window as its picture has, or a few fewer.
  ASSERT_TRUE(ring.GetSprite());
  // 1.55 is the scale at which the ring ends. The letter's world scale is used instead of the
  // ring's, which is still changing at this moment. The margin of 8 pixels keeps the picture from
  // being needlessly large.
  const float largest = ring.Size().x * 1.55f * letter.WorldScale().x * Screen::WorldToWindow().Scale().x;
  EXPECT_GE(ring.GetSprite()->Size().x, largest);
  EXPECT_LT(ring.GetSprite()->Size().x, largest + 8);
  RunFrames(0.4s);
  EXPECT_NEAR(ring.Scale().x, 1.55f, 0.01f);
  EXPECT_NEAR(ring.Alpha(), 0, 0.01f);
  // Hold leaves the finger down, so it is lifted here.
  Input::PointerUp(Input::LastEvent().position);
}

// The second trace starts while CRT is still being shaken off. After a second, when the shake is
// over, the display must still hold the two letters of TA.
TEST_F(LevelScreenTest, AWrongWordsShakeDoesNotWipeTheNextTrace) {
  Open();
  Spell("CRT");
  Hold("TA");
  RunFrames(1s);
  EXPECT_EQ(Panel().GetSpeltDisplay().WordLen(), 2);
}

TEST_F(LevelScreenTest, TheLastWordIsPromptedAndItsLandingWinsTheLevel) {
  Open();
  const EventCapture events{EventOnPlayGridAni, EventShowGameWinUI};
  for (const char* word : {"CART", "CAT", "TAR"}) Spell(word);
  // With one word left and no input, the cells of ACT are animated as a prompt.
  RunFrames(3.5s);
  EXPECT_THAT(events.Of<int>(EventOnPlayGridAni), ElementsAre(400, 401, 402));

  Spell("ACT");
  // Input is blocked as soon as the last word is traced, but the top level moves from 2 to 3 only
  // when the letters land. The game itself still counts as started then and ends a little later.
  EXPECT_FALSE(Panel().IsCanClickUI());
  EXPECT_EQ(Record().TopLevel(), 2);
  RunFrames(0.6s);
  EXPECT_EQ(Record().TopLevel(), 3);
  EXPECT_TRUE(Game().GameStarted());
  RunFrames(1.2s);
  EXPECT_FALSE(Game().GameStarted());
}

TEST_F(LevelScreenTest, NextTakesATapWithinThreeSecondsOfTheLastLanding) {
  Open();
  for (const char* word : {"CART", "CAT", "TAR"}) Spell(word);
  RunFrames(1s);
  const EventCapture landings{EventMoveSpeltresultEnd};
  Spell("ACT");
  // Steps single frames up to the landing, so that the time below is measured from it and not from
  // the trace. The bound of 120 frames ends the loop if nothing lands.
  for (int frame = 0; frame < 120 && landings.Keys().empty(); ++frame) RunFrames();
  ASSERT_FALSE(landings.Keys().empty());

  RunFrames(2.9s);
  const auto* win = UI().GetPanel<GameWinPanelV3>();
  ASSERT_TRUE(win && win->IsOpen());
  TapAt(win->Find("next")->WorldRect().Center());
  RunFrames(0.5s);
  EXPECT_TRUE(Game().GameStarted());
  EXPECT_EQ(Game().CurLevel(), 3);
}

// The group flag is set by hand while no card has been finished. The card pop-up must then stay
// away, and the next button has to lead out through the cloud transition without starting another
// game.
TEST_F(LevelScreenTest, AGroupEndWithNoCardToFlyStillOffersAWayHome) {
  Open();
  GamePlayHelp::SetLevelGroupState(true);  // and yet no card is finished
  Game().OnGameLeave();
  const auto* win = UI().ShowPanel<GameWinPanelV3>();
  RunFrames(3s);
  EXPECT_FALSE(UI().IsPanelShow<GameWinBoxFlyPop>());
  TapAt(win->Find("next")->WorldRect().Center());
  RunFrames(0.5s);
  EXPECT_TRUE(UI().IsPanelShow<CloudTransitionPop>());
  EXPECT_FALSE(Game().GameStarted());
}

// The same checks run before, under and after each pop-up, so motion has to stop and also to
// resume. The loop closes one pop-up before it opens the next, which shows that the first has left
// no lasting pause.
TEST_F(LevelScreenTest, TheWinScreenHoldsItsMotionUnderAPopUpsVeil) {
  Open();
  Game().OnGameLeave();
  auto* win = UI().ShowPanel<GameWinPanelV3>();
  RunFrames(1s);
  const std::array<const Node*, 3> moving{win->Find("celebration")->Find("ribbon"), win->Find("light")->Find("rays"),
                                          win->Find("light")->Find("twinkle")};
  // A part that is not found counts as not shown, so a missing one gives a number below 3 and not
  // a crash.
  const auto shown = [&] {
    return std::ranges::count_if(moving, [](const Node* node) { return node && node->IsActiveAndEnabled(); });
  };
  EXPECT_EQ(shown(), 3);
  // The postcard hovers and the next button breathes; under a veil they stay where they are.
  const Node &postcard = *win->Find("light")->Find("postcard"), &next = *win->Find("next");
  // The poses seen over 0.7 s of frames.
  const auto poses = [&] {
    std::set<std::pair<float, float>> seen;
    // A set keeps each pose once: 42 frames of a still screen give 1, a moving one gives many. The
    // two values are read before each frame is run.
    for (int frame = 0; frame < 42; ++frame, RunFrames()) seen.emplace(postcard.Offset().y, next.Scale().x);
    return seen.size();
  };
  EXPECT_GT(poses(), 4u);

  // A backdrop's veil, and a veil of the pop-up's own.
  const std::array<std::function<UIPanel*()>, 2> pops{[] { return UI().ShowPanel<Quit>(); },
                                                      [] { return UI().ShowPanel<GameWinBoxFlyPop>(); }};
  for (const auto& open : pops) {
    UIPanel* pop = open();
    SCOPED_TRACE(pop->PanelName());
    // Leaves time for the veil to come in; the second after closing does the same for its
    // departure.
    RunFrames(0.7s);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(poses(), 1u);
    pop->Close();
    RunFrames(1s);
    EXPECT_EQ(shown(), 3);
    EXPECT_GT(poses(), 4u);
  }
}

// The second RAT is only a repeat and earns nothing more. The coins are read after both traces, so
// the difference is what completing the level pays, and a second completion must not pay again.
TEST_F(LevelScreenTest, AHintsWinPaysForTheBonusWordsOnce) {
  Open();
  const EventCapture events{EventMainExtraSpeltRepeat, EventCollectExtraWordanim};
  Spell("RAT");
  Spell("RAT");
  const int coins = Bag().GetItemNum(ItemId::Coin);
  Panel().LevelComplete();
  Panel().LevelComplete();
  EXPECT_EQ(Bag().GetItemNum(ItemId::Coin), coins + RemoteConfigManager::Instance().ExtraWordOutput());
  EXPECT_THAT(events.Keys(), ElementsAre(EventMainExtraSpeltRepeat, EventCollectExtraWordanim));
}

TEST_F(LevelScreenTest, TheAnswersDefinitionsCanBeFetchedAhead) {
  // Has to exist before the screen opens and asks for anything.
  TestServer server;
  Open();
  Panel().InitExtraWordInfo();
  FinishBackgroundWork();
  // The words are stored in lower case, and the keys are expected in alphabetical order.
  EXPECT_THAT(ExtraWordManager::Instance().WordsDefinitions,
              ElementsAre(Key("act"), Key("cart"), Key("cat"), Key("tar")));
}

// The mark belongs to a letter on the wheel. It has to survive the reset after a trace, but not
// the closing of the screen, even though the same level is entered again.
TEST_F(LevelScreenTest, ALuckyLetterKeepsItsCoinThroughATraceButNotIntoTheNextVisit) {
  Open();
  const auto showsCoin = [](const LetterSpeltBase* letter) { return letter->GoldIcon().IsActive(); };
  Wheel().LettersOf("A").at(0)->SetLuckyLetter();
  Spell("CAT");
  EXPECT_EQ(std::ranges::count_if(Wheel().LetterSpelts(), showsCoin), 1);
  Panel().Close();
  Enter();
  RunFrames(2s);
  EXPECT_EQ(std::ranges::count_if(Wheel().LetterSpelts(), showsCoin), 0);
}

// Closes with two things unfinished: CART in the air and a trace of TA under the finger. The
// answer already counts, so cell 3 must look solved on return, while no flying letter may remain.
// TAR then succeeds only if the old T and A are not still in the trace.
TEST_F(LevelScreenTest, ClosingInMidFlightLeavesNothingBehindForTheNextVisit) {
  Open();
  Spell("CART");
  RunFrames(0.2s);
  Hold("TA");
  Panel().Close();
  Enter();
  RunFrames(2s);

  EXPECT_TRUE(Panel().GetInChildren<UIFlyLetterGrid>().empty());
  EXPECT_TRUE(LooksSolved(3));
  Spell("TAR");
  EXPECT_TRUE(Level().GetWordData("TAR")->IsComplete());
}

TEST_F(LevelScreenTest, ADecorationAppearsWithItsCellAndCanBeReplaced) {
  // After 0.2 s the cells have not appeared yet, which the scale of zero below depends on.
  Open(0.2s);
  GridItemLayer& layer = *Game().CurGameView()->GetGridItemLayer();
  const auto add = [&](int cell) {
    return layer.AddItem(cell, GridItemType::AirShip, Scene::Root().Add("mark"), true, true);
  };
  // The level has no cell 101: row 1 holds only 100 and 103.
  EXPECT_EQ(add(101), nullptr);
  Node& mark = *add(203)->ItemTrans();
  // A second item of the same type on a cell gives back the first one's node, not the newly made
  // one.
  EXPECT_EQ(add(203)->ItemTrans(), &mark);
  EXPECT_EQ(mark.WorldScale(), Vec2{});

  RunFrames(2s);
  EXPECT_NEAR(mark.WorldScale().x, Cell(203).WorldScale().x, 1e-3);
  EXPECT_LT(Distance(mark.WorldPosition(), Cell(203).WorldPosition()), 0.01f);

  // Removal takes the item out of GetGridItem's reach, yet HasGridItem still answers true for the
  // cell. Adding again must give a visible node.
  layer.RemoveItem(203, GridItemType::AirShip);
  EXPECT_EQ(layer.GetGridItem(203, GridItemType::AirShip), nullptr);
  EXPECT_TRUE(layer.HasGridItem(203));
  EXPECT_TRUE(add(203)->ItemTrans()->IsActiveInHierarchy());
}

// The second guide replaces the first, so TAR's cell 203 is raised and CAT's cell 200 is not. RAT,
// otherwise a bonus word, neither counts nor ends the guide, whereas ACT ends it although it is
// not the guided word.
TEST_F(LevelScreenTest, AFingerGuideBegunTwiceEndsOnceWithAnyAnswer) {
  Open();
  auto& tutorial = TutorialManager::Instance();
  int ends = 0;
  tutorial.GuideEndCallBack.Add(nullptr, [&] { ++ends; });
  for (const char* word : {"CAT", "TAR"})
    tutorial.GuideFingerWord(Wheel(), Panel().GetSpeltDisplay(), *Level().GetWordData(word));
  RunFrames(0.5s);
  EXPECT_TRUE(Cell(203).OwnSorting());
  EXPECT_FALSE(Cell(200).OwnSorting());

  Spell("RAT");  // no bonus word now
  EXPECT_EQ(Level().GetBonusCount(), 0);
  EXPECT_TRUE(tutorial.IsGuiding());
  Spell("ACT");
  RunFrames(0.5s);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(UI().IsPanelShow<TutorialOperate>());
  EXPECT_FALSE(Cell(203).OwnSorting());
  // This 203 is the menu's sorting order and not the cell of that number.
  EXPECT_EQ(Panel().Find("menu")->OwnSorting()->order, 203);
}

// The tip is for CAT, but ACT is accepted all the same. Cancelling works at once, without a frame
// in between.
TEST_F(LevelScreenTest, TheSpellingTipLeavesTheWheelFree) {
  Open();
  EventCenter::Send(GameStuckPlayerProtectEventKeys::TipSpell, "CAT");
  RunFrames(0.5s);
  EXPECT_TRUE(WeakTutorial::IsGuiding());
  Spell("ACT");
  EXPECT_TRUE(Level().GetWordData("ACT")->IsComplete());
  EventCenter::Send(GameStuckPlayerProtectEventKeys::CancelTipSpell);
  EXPECT_FALSE(WeakTutorial::IsGuiding());
}

TEST_F(LevelScreenTest, TheGuidedPickTakesOnlyItsOwnCell) {
  Open();
  Hint4UsePanel& picker = Panel().GetHintLayer().GetHint4UsePanel();
  const auto cells = Panel().GridContainer().GetAddUILetterGrid();
  // Each call switches picking over: on, off, on. The wheel is disabled while picking is on, and
  // the third call must not add a second set of picks to the first.
  for (const bool picking : {true, false, true}) {
    picker.OnHintUse(*Panel().Places().hints[3], cells);
    EXPECT_EQ(Wheel().SelectorEnable(), !picking);
  }
  EXPECT_EQ(picker.Find("picks")->ChildCount(), std::ssize(cells));

  // From here the guide restricts the choice. Taps on other cells and on the copied hint button
  // leave picking on; the tap at the hand is the one that ends it.
  picker.GuideUseLetterGrid();
  RunFrames(0.5s);
  for (const int other : {0, 3, 100, 400}) TapAt(Cell(other).WorldPosition());  // CART is chosen, but not its crossings
  TapAt(picker.Find("hint_copy")->WorldPosition());
  EXPECT_TRUE(picker.IsPicking());
  Bag().AddItem(ItemId::PaperPlane, 1, false, "test");
  TapAt(picker.Find("hand")->WorldPosition());
  EXPECT_FALSE(picker.IsPicking());
}

TEST_F(LevelScreenTest, APicksFrameGlowsFromAPictureAsSharpAsTheWindowShowsIt) {
  Open();
  Hint4UsePanel& picker = Panel().GetHintLayer().GetHint4UsePanel();
  picker.OnHintUse(*Panel().Places().hints[3], Panel().GridContainer().GetAddUILetterGrid());
  const Node& pick = picker.Find("picks")->Child(0);
  ASSERT_TRUE(pick.Find<Image>("frame"));
  const Image& frame = *pick.Find<Image>("frame");
  ASSERT_TRUE(frame.GetSprite());
  // Here the frame's own world scale is used, so this is its width in window pixels as it stands.
  const float shown = frame.Size().x * frame.WorldScale().x * Screen::WorldToWindow().Scale().x;
  EXPECT_GE(frame.GetSprite()->Size().x, shown);
  EXPECT_LT(frame.GetSprite()->Size().x, shown + 4);
  // Two looks 0.35 s apart show a gradual rise: first strictly between the bounds, then higher.
  RunFrames(0.35s);
  const float between = frame.Alpha();
  EXPECT_GT(between, 0.36f);
  EXPECT_LT(between, 0.99f);
  RunFrames(0.35s);
  EXPECT_GT(frame.Alpha(), between);
  // Calling it again switches picking off, so the cells can be left empty.
  picker.OnHintUse(*Panel().Places().hints[3], {});
}

TEST_F(LevelScreenTest, TheStoredProgressTutorialShowsItsHandUntilATraceBegins) {
  Open();
  // The stored step is set before PrepareData, which picks the tutorial up from it.
  DGuide::Instance().SetProgress(Step1ActSpelt);
  auto& tutorial = Panel().Add<Tutorial>("tutorial");
  tutorial.PrepareData(Wheel(), Panel().GetSpeltDisplay());
  RunFrames(1.2s);
  EXPECT_EQ(tutorial.Find("hand")->Alpha(), 1);
  Hold("CA");
  RunFrames(0.6s);
  EXPECT_EQ(tutorial.Find("hand")->Alpha(), 0);
}

}  // namespace
