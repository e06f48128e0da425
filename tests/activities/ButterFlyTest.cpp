/*
 * Follows a butterfly from the letter it sits on to the box that a catch brings, and on to the
 * opening of that box. Most tests place it on a known cell through the stored record, so the word
 * that catches it is known too. Words are then traced and the manager is judged by its events,
 * cell states, counts and records. A restart is played by a second manager that loads what the
 * first has stored. The last test leaves the rules aside and watches the drawn butterfly frame by
 * frame.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "activities/butterfly/ButterFlyManager.h"
#include "activities/butterfly/UIButterFlyGrid.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "puzzle/RulesFixture.h"
#include "support/AnalyticsCapture.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/RemoteValues.h"

using namespace testing;

namespace {

// Only ACT opens this cell, so other words can be traced without catching the butterfly, and a
// test picks the moment of the catch.
constexpr int kActCell = 401;  // in ACT, which crosses nothing

class ButterFlyTest : public RulesFixture {
 protected:
  // An open level of 1 and a fixed interval of 0 let the very first level have a butterfly. The
  // values are in place before start-up.
  void SetUp() override {
    UseShippedRemoteValues();
    UseRemoteValues(R"({"dungeon-8r75g76k9": {"economy_switch": 0}, "ButterFlyOpen": {"butterfly_open_level": 1},
                        "ButterFlyConfig": {"butterfly_show_base": {"show_interval_level": {"mode": "fixed", "param": 0}}},
                        "BFExperienceOpt": {"is_bf_conflict_guide_open": true}})");
    StartUpWithTestLevels();
    FuncManager::Instance().Init();
  }
  static ButterFlyManager& Manager() { return *ButterFlyManager::Get(); }

  /// Enters the top level with the butterfly 101 on `cell`, as the record of a pause brings it back.
  static void EnterWithButterFlyOn(int cell) {
    // The first Enter brings the level's own butterfly, and clearing takes it away. The record,
    // 401_101 for cell 401, is then what the second Enter reads; as the level has been entered
    // before, it gets no new butterfly beside the recorded one.
    Enter();
    Manager().ClearButterFlyLetterInfos();
    Manager().SaveData("LastButterFlyInfo", std::vector<std::string>{std::to_string(cell) + "_101"});
    Enter();
  }
  static LetterState StateOf(int cell) { return Level().GetLetterData(cell)->GetLetterState(); }
  static void Step(int seconds) {
    for (int i = 0; i < seconds; ++i) TimerManager::Instance().OnCountDown();
  }
};

TEST_F(ButterFlyTest, ANewLevelGetsOneButterflyOnAFreeLetter) {
  AnalyticsCapture analytics;
  Enter();
  ASSERT_EQ(Manager().ButterFlyInfos().size(), 1u);
  const ButterFlyInfo& butterFly = *Manager().FirstButterFly();
  EXPECT_EQ(butterFly.ButterFlyId, ButterFlyManager::firstbutterFlyId) << "the guides are still to come";
  EXPECT_EQ(StateOf(butterFly.LetterId), LetterState::IS_BUTTERFLY);
  EXPECT_THAT(analytics.Of("grid_butterfly_show"), ElementsAre(R"({"quality":"common"})"));

  // Leaving and coming back keeps it where it was.
  const int cell = butterFly.LetterId;
  // The cell number was copied beforehand, because the reference to the butterfly may not outlive
  // a second Enter.
  Enter();
  ASSERT_EQ(Manager().ButterFlyInfos().size(), 1u);
  EXPECT_EQ(Manager().FirstButterFly()->LetterId, cell);
}

// The event carries true for a catch; a butterfly that flies away sends false.
TEST_F(ButterFlyTest, RevealingItsLetterCatchesItIntoATimedBox) {
  EventCapture events{ButterFlyEvent::FlyButterfly};
  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  EXPECT_THAT(events.Of<bool>(ButterFlyEvent::FlyButterfly), ElementsAre(true));
  EXPECT_TRUE(Manager().ButterFlyInfos().empty());
  EXPECT_EQ(Manager().GetButterFlyCollectNum(101), 1);
  EXPECT_EQ(Manager().GetButterFlyCollectNumByQuality(1), 1);
  ASSERT_NE(Manager().ButterFlyBoxInfo(), nullptr);
  ButterFlyBoxInfo& box = *Manager().ButterFlyBoxInfo();
  EXPECT_EQ(box.LeftTime(), ButterFlyManager::kFirstBoxSeconds) << "the first box ever";

  // 600 seconds buy one diamond; a begun share costs in full.
  EXPECT_EQ(box.CostDiamond(), 1);
  // The first box takes 180 seconds, so this brings it exactly to its end. 180 / 600 had been
  // rounded up to one diamond; with 0 seconds left the price is 0.
  Step(180);
  EXPECT_TRUE(box.IsCompleted());
  EXPECT_EQ(box.CostDiamond(), 0);
  const int diamonds = Bag().GetItemNum(ItemId::Diamond);
  const auto rewards = Manager().OpenGift();
  ASSERT_TRUE(rewards && !rewards->empty());
  EXPECT_EQ(Manager().ButterFlyBoxInfo(), nullptr);
  EXPECT_EQ(Bag().GetItemNum(ItemId::Diamond), diamonds) << "a ready box is free";
}

// CART and TAR count as two words, RAT is an extra word and does not count, and CAT is the third
// that sends the butterfly off. None of them touches cell 401, so none can catch it.
TEST_F(ButterFlyTest, EnoughOtherWordsMakeItFlyAwayButExtraWordsDoNot) {
  AnalyticsCapture analytics;
  EventCapture events{ButterFlyEvent::FlyButterfly};
  EnterWithButterFlyOn(kActCell);
  ASSERT_EQ(Manager().FirstButterFly()->FlyAwayWordNum, 3);
  Trace("CART");
  Trace("TAR");
  ASSERT_EQ(Trace("RAT"), SpeltCheckResult::ExtraWord);
  EXPECT_EQ(Manager().ButterFlyInfos().size(), 1u);
  Trace("CAT");
  EXPECT_THAT(events.Of<bool>(ButterFlyEvent::FlyButterfly), ElementsAre(false));
  EXPECT_EQ(StateOf(kActCell), LetterState::IS_NORMAL);
  EXPECT_THAT(analytics.Of("grid_butterfly_gone"), ElementsAre(R"({"quality":"common","type":"spell"})"));
  EXPECT_EQ(Manager().ButterFlyBoxInfo(), nullptr);
}

// One box waits at a time. A second catch is parked for the conflict pop-up, and its count and its
// box both come only when the first box is opened.
TEST_F(ButterFlyTest, ACatchWhileABoxWaitsIsHeldUntilThatBoxIsOpened) {
  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  ASSERT_NE(Manager().ButterFlyBoxInfo(), nullptr);
  // Another catch needs another level, as ACT is already spelt in this one.
  Finish();
  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  EXPECT_EQ(Manager().GetButterFlyCollectNum(101), 1) << "not counted while the first box waits";
  ASSERT_TRUE(Manager().CheckShowConflictPop());

  // No countdown second has passed, so the box still has 180 seconds to go and opening it early
  // costs one diamond; the ten cover that.
  Bag().AddItem(ItemId::Diamond, 10, false);
  const int diamonds = Bag().GetItemNum(ItemId::Diamond);
  ASSERT_TRUE(Manager().OpenGift().has_value());
  EXPECT_EQ(Bag().GetItemNum(ItemId::Diamond), diamonds - 1) << "opened early";
  EXPECT_FALSE(Manager().CheckShowConflictPop());
  ASSERT_NE(Manager().ButterFlyBoxInfo(), nullptr) << "the held butterfly got its box";
  EXPECT_EQ(Manager().GetButterFlyCollectNum(101), 2);
}

// 100 of the 180 seconds are gone, so the quit has 80 to store. The second manager gets them back
// in OnRegistSuccess, which has to run before it is asked for the box.
TEST_F(ButterFlyTest, TheWaitingBoxSurvivesARestartWithWhatWasLeft) {
  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  Step(100);
  EventCenter::Send(ApplicationEvent::OnQuit);
  ButterFlyManager restarted;
  restarted.OnRegistSuccess();
  ASSERT_NE(restarted.ButterFlyBoxInfo(), nullptr);
  EXPECT_FLOAT_EQ(restarted.ButterFlyBoxInfo()->LeftTime(), 80);
  EXPECT_EQ(restarted.ButterFlyBoxInfo()->GiftId(), 1);
}

TEST_F(ButterFlyTest, AGameThatDiesWithoutAPauseKeepsItsLettersItsBoxAndTheHeldButterfly) {
  // No pause or quit comes in this test: each restart reads only what was stored as it changed.
  Enter();
  ASSERT_EQ(Manager().ButterFlyInfos().size(), 1u);
  EXPECT_THAT(Manager().GetData<std::vector<std::string>>("LastButterFlyInfo"), SizeIs(1)) << "the new level's letter";

  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  Step(30);
  {
    // The inner scope ends this manager before play goes on, so it takes no part in the second
    // catch. Of the 180 seconds 150 must be left, which means that the countdown is stored while
    // it runs.
    ButterFlyManager restarted;
    restarted.OnRegistSuccess();
    ASSERT_NE(restarted.ButterFlyBoxInfo(), nullptr) << "the box made by the catch";
    EXPECT_FLOAT_EQ(restarted.ButterFlyBoxInfo()->LeftTime(), ButterFlyManager::kFirstBoxSeconds - 30);
    EXPECT_EQ(restarted.GetButterFlyCollectNum(101), 1) << "counted once";
    EXPECT_FALSE(restarted.CheckShowConflictPop());
  }

  Finish();
  EnterWithButterFlyOn(kActCell);
  Trace("ACT");
  ASSERT_TRUE(Manager().CheckShowConflictPop());
  ButterFlyManager restarted;
  restarted.OnRegistSuccess();
  // The second butterfly exists here only as a stored record. Opening the box has to count it,
  // give it a box and empty the record, or a later restart would find the same butterfly held
  // again.
  ASSERT_TRUE(restarted.CheckShowConflictPop()) << "the butterfly held on the conflict pop-up";
  EXPECT_EQ(restarted.GetButterFlyCollectNum(101), 1) << "not counted while the first box waits";
  Bag().AddItem(ItemId::Diamond, 10, false);
  ASSERT_TRUE(restarted.OpenGift().has_value());
  ASSERT_NE(restarted.ButterFlyBoxInfo(), nullptr) << "the held butterfly got its box";
  EXPECT_EQ(restarted.GetButterFlyCollectNum(101), 2);
  EXPECT_FALSE(restarted.CheckShowConflictPop());
  EXPECT_TRUE(restarted.GetData<std::string>("LastConflictButterFlyInfo").empty());
}

TEST_F(ButterFlyTest, HintsReachTheButterflyOnlyWhenNoOtherLetterIsHidden) {
  EnterWithButterFlyOn(0);
  LetterList targets;
  Manager().GetTheEndLetterIfButterFly4HintUse(targets);
  EXPECT_TRUE(targets.empty()) << "other letters are still hidden";
  // These are all the other cells of the level, so cell 0 is the only hidden one left. The call
  // adds to the list it is given and leaves it alone as long as another letter could be hinted.
  Reveal({1, 2, 3, 100, 200, 103, 203, 400, 401, 402});
  Manager().GetTheEndLetterIfButterFly4HintUse(targets);
  ASSERT_THAT(Ids(targets), ElementsAre(0));
}

TEST_F(ButterFlyTest, ALanguageChangeTakesTheLevelsButterflyAway) {
  AnalyticsCapture analytics;
  EnterWithButterFlyOn(kActCell);
  // Called directly, in place of a whole change of language. The cell must be given back as well,
  // or it would stay marked with no butterfly on it.
  Manager().ClearButterFlyLetterInfos();
  EXPECT_TRUE(Manager().ButterFlyInfos().empty());
  EXPECT_EQ(StateOf(kActCell), LetterState::IS_NORMAL);
  EXPECT_THAT(analytics.Names(), Contains("grid_butterfly_disappear"));
  Enter();
  EXPECT_TRUE(Manager().ButterFlyInfos().empty()) << "the same level gets no new one";
}

}  // namespace

// Needs no level: a butterfly and its table row are made by hand and loaded into a grid.
TEST(ButterFlyGrid, FluttersAtRestAsOneEndlessTweenGoesBackToItAfterAWarningAndStopsWhileHidden) {
  DataButterfly config;
  config.id = 101;
  config.image = "Game/ButterFly/butterfly_101";
  ButterFlyInfo butterFly;
  butterFly.ButterFlyId = config.id;
  butterFly.Config = &config;
  auto& grid = Scene::Root().Add<UIButterFlyGrid>("grid");
  grid.LoadButterFly(butterFly);
  // Searches in two steps, so that a missing outer node gives a null pointer and a failed check
  // instead of a crash.
  Node* wingsNode = grid.Find("wings") ? grid.Find("wings")->Find("butterfly") : nullptr;
  ASSERT_NE(wingsNode, nullptr);
  Node& wings = *wingsNode;

  // A flutter lasts 1.4 s; over several of them the wings move and nothing that will end plays, so an idle level
  // with a butterfly on it settles.
  const auto flutter = [&](Seconds time) {
    std::set<int> widths;
    // Steps 60 frames to a second, 300 for 5 s. The set keeps each width once, in hundredths, so
    // more than 10 entries mean a real movement and not a flick between two poses. Asking about
    // ending tweens in each frame would also expose a flutter made of short tweens started one
    // after another.
    for (int frame = 0; frame < static_cast<int>(time.count() * 60); ++frame) {
      RunFrames();
      EXPECT_FALSE(Tween::AnyEnding()) << "frame " << frame;
      widths.insert(static_cast<int>(std::round(wings.Scale().x * 100)));
    }
    EXPECT_GT(widths.size(), 10u);
  };
  flutter(5s);

  // The warning does use a tween that ends. It gets 2 s to finish, and then the endless flutter
  // must be back alone.
  grid.RemainingTimeAnimation(3);
  RunFrames();
  EXPECT_TRUE(Tween::AnyEnding());
  RunFrames(2s);
  flutter(3s);

  // Taken back to the pool with its level's screen, it stands still until it shows again.
  grid.SetActive(false);
  // Compared exactly on purpose: with the tween stopped nothing writes the scale, so not even a
  // rounding difference may appear.
  const Vec2 rest = wings.Scale();
  RunFrames(3s);
  EXPECT_EQ(wings.Scale(), rest);
  EXPECT_FALSE(wings.Get<engine::Animator>()->Current("gezhongzhuangtai2").IsPlaying());
  // Showing the grid again is enough to restart the flutter; LoadButterFly is not called a second
  // time.
  grid.SetActive(true);
  flutter(3s);
}
