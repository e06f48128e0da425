/*
 * Runs the decoration widgets through engine frames on a bare stage node and checks what they show
 * in between and at the end. Tests set up a widget, trigger a refresh or an animation, then let
 * time pass through Run and sample visibility, alpha, order or position. Model state comes from
 * DecorationManager and the bag, so tests change an item, a scene or the crowns first and then ask
 * the widget to follow. The fixture also collects logged errors, and an error that a test has not
 * allowed makes it fail on the way out.
 */
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "engine/scene/Scene.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/StoryEventTriggers.h"
#include "home/decoration/StoryItemLockUI.h"
#include "home/decoration/StoryItemStageVisual.h"
#include "home/decoration/StorySceneVisual.h"
#include "puzzle/RulesFixture.h"
#include "resources/GameDynamicRes.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"
#include "ui/widgets/Controls.h"

using namespace testing;

namespace {

/// The shipped scenes, with item 101 priced at 4.
class DecorationWidgets : public RulesFixture {
 protected:
  // The remote values go in before TryReinit, so that the manager reads the price of 4 when it
  // sets itself up again; the "2/4" and "1/4" expectations rest on it.
  void SetUp() override {
    StartUp();
    UseRemoteValues(R"({"Story": {"scene_config": {"scene_order": {"1": 1}, "unlock_condition": {"101": 4}}}})");
    DecorationManager::Instance().TryReinit();
  }
  void TearDown() override {
    // An error is forgiven when it contains one of the allowed parts anywhere in its text, so
    // "item_999_" excuses each message that mentions that picture. With an empty allowed_ a single
    // logged error fails the test.
    std::vector<std::string> errors = log_.Errors();
    std::erase_if(errors, [this](const std::string& error) {
      return std::ranges::any_of(allowed_, [&](const std::string& part) { return error.find(part) != error.npos; });
    });
    EXPECT_THAT(errors, IsEmpty());
  }

  static StoryItem* Item() { return DecorationManager::Instance().GetItem(101); }
  // Clears before adding, so count is the exact number owned afterwards and not an amount on top
  // of earlier crowns.
  static void SetCrowns(int count) {
    Bag().ClearItem(ItemId::Crown, false);
    Bag().AddItem(ItemId::Crown, count, false);
  }
  // Goes in whole frames until the time is reached, so it rounds up: a time of one kFrame gives
  // one pass, a zero time none. The UI manager is updated before the frame in each pass.
  static void Run(Seconds time) {
    for (Seconds run{}; run < time; run += Engine::kFrame) {
      UI().Update();
      RunFrames();
    }
  }
  static void Tap(const Node& node) { TapAt(node.WorldRect().Center()); }
  // The second lets the pop-up finish opening before a test taps it. Use the returned pointer only
  // once IsPanelShow has confirmed the panel, since the refused cases come through here too.
  static StoryItemLockUI* OpenLock(PanelData data) {
    auto* panel = UI().ShowPanel<StoryItemLockUI>(std::move(data));
    Run(1s);
    return panel;
  }

  /// Scene 1's art as its layout has it, less item 106, with an item that the art left without an id and one that no
  /// table knows; the pictures of these two are missing.
  StorySceneVisual& InitArt(bool reFix) {
    // Set before the art is built, because the missing pictures are reported while it is being set
    // up. The "has no id" part joins the list only after the expectation below has seen that
    // message, so its absence would still fail.
    allowed_ = {"item_-1_", "item_999_"};
    std::vector<StorySceneVisual::Place> places;
    // The last digit of the id spreads the places along x: 101 stands at 300, 105 at 700 and 999
    // at 1100. For -1 the remainder is -1, which gives 100, so no two places overlap at a width of
    // 160.
    for (const int id : {101, 102, 103, 104, 105, -1, 999})
      places.push_back({.id = id, .x = 200.0f + (id % 10) * 100, .y = 900, .w = 160, .h = 160});
    auto& art = stage_.Add<StorySceneVisual>("scene_art", 1, places);
    // Init also changes the model: the scene's own item list is cut down to what the art holds.
    // Code that needs the full list has to read it before this call.
    art.Init(DecorationManager::Instance().GetScene(1), reFix);
    EXPECT_THAT(log_.Errors(), Contains(HasSubstr("an item of scene 1 has no id")));
    allowed_.push_back("has no id");
    return art;
  }

  // As a member it exists before SetUp runs and until TearDown has read it.
  LogCapture log_;
  std::vector<std::string> allowed_;
  Node& stage_ = Scene::Root().Add("stage").Stretch();
};

// The table comes down to three rules: the number shows unless the stage is a clean-up, the broom
// shows only on a clean-up not yet complete, and the tick follows completion.
TEST_F(DecorationWidgets, AStageShowsItsNumberOrItsBroomAndItsTick) {
  struct Case {
    bool isComplete, isBesom;
    bool number, besom, tick;
  };
  const Case cases[] = {{false, false, true, false, false},
                        {true, false, true, false, true},
                        {false, true, false, true, false},
                        {true, true, false, false, true}};
  // One widget serves all four cases, so each Setup must also switch off what the case before it
  // left on.
  auto& stage = stage_.Add<StoryItemStageVisual>("stage_visual");
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("complete {} besom {}", c.isComplete, c.isBesom));
    stage.Setup(7, c.isComplete, c.isBesom);
    // The number is written even when its label is hidden, as in the two broom cases.
    EXPECT_EQ(stage.IndexText().GetText(), "7");
    EXPECT_EQ(stage.IndexText().IsActive(), c.number);
    EXPECT_EQ(stage.Besom().IsActive(), c.besom);
    EXPECT_EQ(stage.Complete().IsActive(), c.tick);
  }
  // Refresh alone moves the tick both ways, with no new Setup in between.
  stage.Refresh(false);
  EXPECT_FALSE(stage.Complete().IsActive());
  stage.Refresh(true);
  EXPECT_TRUE(stage.Complete().IsActive());
}

// Both kinds of stage share the fade of the tick, but only the clean-up has a broom to sweep. The
// callback has to wait for the whole of it and come once.
TEST_F(DecorationWidgets, AStageCompletesWithItsTickAndSweepsItsBroomAwayBeforeTheEnd) {
  for (const bool isBesom : {true, false}) {
    SCOPED_TRACE(isBesom ? "a clean-up" : "a numbered stage");
    auto& stage = stage_.Add<StoryItemStageVisual>("stage_visual");
    stage.Setup(3, false, isBesom);
    Run(0.1s);
    int ended = 0;
    stage.PlayCompleteAnim([&] { ++ended; });
    EXPECT_TRUE(stage.Complete().IsActive());
    // No frame has run since the call, so this catches a tick that pops in at full strength.
    EXPECT_LT(stage.Complete().Alpha(), 1);
    Run(0.2s);
    EXPECT_EQ(ended, 0);
    if (isBesom) {
      // Half a second into the animation, 0.2 + 0.3, between the end of the tick's fade and the
      // end of the sweep.
      Run(0.3s);
      // The tick is in; the broom is still sweeping.
      EXPECT_FLOAT_EQ(stage.Complete().Alpha(), 1);
      EXPECT_TRUE(stage.Besom().IsActive());
      EXPECT_EQ(ended, 0);
    }
    // Brings the total to 2 seconds for a clean-up and 1.7 for a numbered stage, well past the end
    // of either.
    Run(1.5s);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(stage.Complete().Alpha(), 1);
    EXPECT_FLOAT_EQ(stage.Complete().Scale().x, 1);
    EXPECT_FALSE(stage.Besom().IsActive());
    // The widget goes and a frame passes before the next round adds another under the same name.
    stage.Destroy();
    RunFrames();
  }
}

TEST_F(DecorationWidgets, TheLockCardSetsTheCrownsOwnedAgainstThePriceAndShrinksALongOne) {
  auto& card = stage_.Add<StoryItemLockVisual>("lock_card");
  SetCrowns(2);
  // What the level wins also bring, but no item is paid in it.
  Bag().AddItem(ItemId::Inspiration, 50, false);
  // The text is crowns owned over the item's price, here 2 over 4. The 50 Inspiration must leave
  // it alone.
  card.Setup(Item());
  EXPECT_EQ(card.ProgressText().GetText(), "2/4");
  // The path wants the icon style less one, so style 1 asks for picture 0. The null check that
  // follows is needed because two missing sprites would also compare equal.
  EXPECT_EQ(card.IconImage().GetSprite(),
            Image(GameDynamicRes::GetGameWinImagePath(IconStyleManager::Instance().GetIconStyle() - 1)).GetSprite());
  EXPECT_NE(card.IconImage().GetSprite(), nullptr);
  EXPECT_TRUE(card.ProgressTextSizeFitter());
  // While the fitter is on, the label keeps no size of its own; only the long text gets the fixed
  // one.
  EXPECT_EQ(card.ProgressText().Size(), Vec2{});

  // Seven characters still fit; eight shrink into the fixed box.
  for (const auto& [count, fitted] : {std::pair{12345, true}, {123456, false}}) {
    // "12345/4" has seven characters and "123456/4" eight, so the two counts sit on either side of
    // the limit.
    SetCrowns(count);
    // Reads the bag again for the item given to Setup, so a change of crowns needs no second
    // Setup.
    card.RefreshView();
    EXPECT_EQ(card.ProgressTextSizeFitter(), fitted) << card.ProgressText().GetText();
    EXPECT_EQ(card.ProgressText().Size(), fitted ? Vec2{} : StoryItemLockVisual::kLongTextSize);
  }
}

TEST_F(DecorationWidgets, TheLockPopUpOpensOnlyWithItsArgumentsFirst) {
  const StoryItemLockUIArgs args{.item = Item()};
  // The panel looks only at the first element of an array, so neither an array with the arguments
  // in second place nor the arguments outside an array will open it.
  const std::pair<std::string, PanelData> refused[] = {{"nothing", PanelData()},
                                                       {"an empty array", StoryItemLockUI::Data{}},
                                                       {"something else first", StoryItemLockUI::Data{7, args}},
                                                       {"the arguments bare", args}};
  for (const auto& [name, data] : refused) {
    SCOPED_TRACE(name);
    OpenLock(data);
    EXPECT_FALSE(UI().IsPanelShow<StoryItemLockUI>());
  }
  SetCrowns(1);
  // What follows the arguments, here a 7, is ignored.
  auto* panel = OpenLock(StoryItemLockUI::Data{args, 7});
  ASSERT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
  EXPECT_EQ(panel->Setting().Layer, PanelLayer::Pop);
  EXPECT_EQ(panel->Setting().Effect, PanelEffect::TiledBlack);
  EXPECT_EQ(panel->Find<Label>("title")->GetText(), Tr("decoration_item_rug"));
  EXPECT_EQ(panel->Find<StoryItemLockVisual>("lock_card")->ProgressText().GetText(), "1/4");
  EXPECT_EQ(panel->Find<kit::TextButton>("play")->GetLabel().GetText(),
            fmt::format("Level {0}", DPlayData::Instance().TopLevel()));
}

TEST_F(DecorationWidgets, EachButtonOfTheLockPopUpClosesItAndRunsItsOwnCallbackOnce) {
  for (const std::string_view button : {"close", "play"}) {
    SCOPED_TRACE(button);
    // The callbacks hold these counters by reference, so the panel has to be gone before the loop
    // body ends; the closing check on IsPanelShow confirms that.
    int toPlay = 0, closed = 0;
    auto* panel = OpenLock(StoryItemLockUI::Data{
        StoryItemLockUIArgs{.item = Item(), .onToPlay = [&] { ++toPlay; }, .onClose = [&] { ++closed; }}});
    ASSERT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
    // The back key leaves it up.
    UI().HandleUIBackAction();
    Run(0.5s);
    EXPECT_TRUE(UI().IsPanelShow<StoryItemLockUI>());
    Node& target = *panel->Find(button);
    // Two taps in a row, before the closing has been given its time: the second must not run the
    // callback again.
    Tap(target);
    Tap(target);
    Run(1s);
    EXPECT_FALSE(UI().IsPanelShow<StoryItemLockUI>());
    // Checks both counters for both buttons, so a button that ran the other's callback as well
    // would be noticed.
    EXPECT_EQ(toPlay, button == "play" ? 1 : 0);
    EXPECT_EQ(closed, button == "close" ? 1 : 0);
  }
}

TEST_F(DecorationWidgets, TheArtDecidesWhichItemsCountInItsScene) {
  StoryScene* scene = DecorationManager::Instance().GetScene(1);
  ASSERT_THAT(scene, NotNull());
  // Taken before InitArt, while item 106 still counts; the same scene has five items afterwards.
  ASSERT_EQ(DecorationManager::Instance().GetItems(scene).size(), 6u);
  auto& art = InitArt(false);
  std::vector<int> ids;
  for (const StoryItemVisual* visual : art.GetItemVisuals()) ids.push_back(visual->ItemId());
  EXPECT_THAT(ids, ElementsAre(101, 102, 103, 104, 105));
  // The unknown item keeps its node but stays hidden and out of the visuals, and the place without
  // an id gets no visual either.
  EXPECT_FALSE(art.Find("item_999")->IsActive());
  EXPECT_EQ(scene->Items().size(), 5u);
  // Progress is measured against the trimmed list. With a total of 6 the scene could not be
  // finished, as nothing on the art stands for item 106.
  EXPECT_EQ(DecorationManager::Instance().GetFixProgress(scene).totalValue, 5);
  EXPECT_EQ(art.GetItemVisual(DecorationManager::Instance().GetItem(106)), nullptr);

  // Without item 106 the scene completes with its fifth.
  Bag().AddItem(ItemId::Crown, 100, false);
  // Walks a copy of the list, so that the loop stays valid whatever FixItem does to the scene's
  // own.
  for (StoryItem* item : std::vector<StoryItem*>(scene->Items())) DecorationManager::Instance().FixItem(item);
  EXPECT_EQ(scene->State(), StoryState::Complete);
  // The background takes its look from the scene's state only when asked, so the refresh has to
  // come after the last fix.
  art.RefreshBgView();
  EXPECT_TRUE(art.AfterImage().IsActive());
  EXPECT_FALSE(art.BeforeImage().IsActive());
}

// The finger points at the item in each state but Close and Complete, and only Complete swaps the
// old look for the new one.
TEST_F(DecorationWidgets, AnItemShowsTheLookOfItsState) {
  struct Case {
    StoryState state;
    bool before, after, finger;
  };
  const Case cases[] = {{StoryState::Close, true, false, false},   {StoryState::Open, true, false, true},
                        {StoryState::Lock, true, false, true},     {StoryState::Progress, true, false, true},
                        {StoryState::MiniGame, true, false, true}, {StoryState::Complete, false, true, false}};
  auto& art = InitArt(false);
  StoryItem* item = DecorationManager::Instance().GetItem(102);
  StoryItemVisual& visual = *art.GetItemVisual(item);
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.state));
    // Changing the state does not count on the visual to follow by itself; RefreshView picks it
    // up.
    item->ChangeState(c.state);
    visual.RefreshView();
    EXPECT_EQ(visual.Before().IsActive(), c.before);
    EXPECT_EQ(visual.After().IsActive(), c.after);
    EXPECT_EQ(visual.Finger().IsActive(), c.finger);
    EXPECT_FALSE(visual.Redlight().IsActive());
  }
  // The item is still Complete from the last case, so this shows the old look against its state,
  // as an animation needs at its start.
  visual.ShowBeforeView();
  EXPECT_TRUE(visual.Before().IsActive());
  EXPECT_FALSE(visual.After().IsActive());
}

TEST_F(DecorationWidgets, ARestoredItemFliesAboveThePlaceLandsAndGoesBackToItsOrder) {
  auto& art = InitArt(false);
  StoryItem* item = DecorationManager::Instance().GetItem(103);
  StoryItemVisual& visual = *art.GetItemVisual(item);
  const EventCapture events{StoryVisualEvent::ItemFix};
  // The flight borrows a sorting order and must give back exactly what was there. Having none is a
  // value of its own here, so a restore that left {0, 0} behind would fail the first pass.
  for (const std::optional<Sorting> before : {std::optional<Sorting>{}, std::optional<Sorting>{Sorting{2, 7}}}) {
    SCOPED_TRACE(before ? "with an order of its own" : "without one");
    visual.After().SetSorting(before);
    // The item is already Complete when the animation starts, yet the old look must stay up until
    // the landing.
    item->ChangeState(StoryState::Complete);
    int completed = 0;
    art.PlayItemCompleteAnim(&visual, [&] { ++completed; });
    Run(0.3s);
    EXPECT_TRUE(visual.Before().IsActive());
    EXPECT_TRUE(visual.After().IsActive());
    EXPECT_NE(visual.After().OwnSorting(), before);
    EXPECT_TRUE(art.Find("item_effect")->IsActiveInHierarchy());
    // The effect hangs on the flying picture, so it travels with it.
    EXPECT_EQ(art.Find("item_effect")->Parent(), &visual.After());
    EXPECT_EQ(completed, 0);
    Run(1s);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(visual.After().OwnSorting(), before);
    EXPECT_FALSE(visual.Before().IsActive());
    EXPECT_FLOAT_EQ(visual.After().Alpha(), 1);
    // CopyAfter marks the place to land on; half a unit is allowed for rounding along the way.
    EXPECT_NEAR(visual.After().WorldPosition().x, visual.CopyAfter()->WorldPosition().x, 0.5);
    EXPECT_NEAR(visual.After().WorldPosition().y, visual.CopyAfter()->WorldPosition().y, 0.5);
    EXPECT_FALSE(visual.CopyAfter()->IsActive());
    EXPECT_FALSE(art.Find("item_effect")->IsActive());
    EXPECT_TRUE(art.Find("item_effect_placed")->IsActive());
  }
  // One event for each of the two passes, carrying the item's id.
  EXPECT_THAT(events.Of<int>(StoryVisualEvent::ItemFix), ElementsAre(103, 103));

  // Nothing to play: only the callback.
  int completed = 0;
  // No frame runs before the count is checked, so all three calls must call back at once. A caller
  // waiting on the callback would otherwise hang.
  art.PlayItemCompleteAnim(nullptr, [&] { ++completed; });
  art.PlayItemCompleteAnim([&] { ++completed; });
  art.PlayAppearAnim([&] { ++completed; });
  EXPECT_EQ(completed, 3);
}

TEST_F(DecorationWidgets, TheRestoredPlaceFadesInAndTheSceneCompletesASecondLater) {
  StoryScene* scene = DecorationManager::Instance().GetScene(1);
  auto& art = InitArt(true);
  EXPECT_TRUE(art.BeforeImage().IsActive());
  EXPECT_FALSE(art.AfterImage().IsActive());
  // The model completes first; the old picture stays until the animation has faded the new one in
  // over it.
  scene->ChangeState(StoryState::Complete);
  int completed = 0;
  art.PlaySceneCompleteAnim([&] { ++completed; });
  Run(0.6s);
  EXPECT_TRUE(art.BeforeImage().IsActive());
  EXPECT_TRUE(art.AfterImage().IsActive());
  EXPECT_GT(art.AfterImage().Alpha(), 0);
  EXPECT_LT(art.AfterImage().Alpha(), 1);
  // At 1.6 seconds the fade is over but the callback is still held back; by 2.6 it has come.
  Run(1s);
  EXPECT_FALSE(art.BeforeImage().IsActive());
  EXPECT_FLOAT_EQ(art.AfterImage().Alpha(), 1);
  EXPECT_EQ(completed, 0);
  Run(1s);
  EXPECT_EQ(completed, 1);
}

TEST_F(DecorationWidgets, TheFinishedPlaceSwaysEachWayInStepsThatEachLastSeveralFrames) {
  auto& art = InitArt(false);
  Node& items = *art.Find("items");
  // The event carries the scene's id, and the art of scene 1 answers it without a direct call.
  EventCenter::Send(StoryVisualEvent::SceneFinish, 1);
  Run(0.7s);  // Its cheer.
  // A whole sway: each frame between two steps draws as the one before, and no step is a jump that shows.
  float least = 0, most = 0, last = items.Rotation();
  int frames = 0, changes = 0;
  // Each pass is exactly one frame, so turn and last are the angles of neighbouring frames.
  for (Seconds run{}; run < 6.4s; run += Engine::kFrame, ++frames) {
    Run(Engine::kFrame);
    const float turn = items.Rotation();
    EXPECT_LE(std::abs(turn - last), 0.031f);
    // Adds 1 when the angle moved. An exact comparison is right here, since a held step must not
    // differ at all.
    changes += turn != last;
    last = turn;
    least = std::min(least, turn), most = std::max(most, turn);
  }
  EXPECT_NEAR(most, 0.6f, 0.02f);
  EXPECT_NEAR(least, -0.6f, 0.02f);
  EXPECT_GT(changes, 40);
  // Fewer changes than a third of the frames means that a step lasts over three frames on average:
  // 300 frames would allow at most 99 changes. The lower bound above keeps the sway from turning
  // coarse.
  EXPECT_LT(changes, frames / 3);
}

}  // namespace
