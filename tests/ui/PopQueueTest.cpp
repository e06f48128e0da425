/*
 * Walks the pop-up queue through visits to its nodes, with table rows that say what is shown, in
 * which order and after what delay. Enter registers listeners that record their id in `shown`
 * instead of opening anything; CloseAll then plays the player who closes each one. The queue is a
 * single instance that keeps its counts from one visit to the next, so the order of the visits
 * within a test matters.
 */
#include <gmock/gmock.h>

#include "config/tables/InterfaceTables.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct QueuedPop : UIPanel {
  void Build() override { kit::Dialog(*this, "Title"); }
};
REGISTER_PANEL(QueuedPop, PanelLayer::Pop);

/// What a player opens from the screen.
struct PlayersPanel : UIPanel {
  void Build() override { kit::Dialog(*this, "Title"); }
};
REGISTER_PANEL(PlayersPanel, PanelLayer::PopFunc);

struct PopQueue : testing::Test {
  /// Rows 1 to `count`, in the table last first.
  void AddRows(PopNodeType node, int count, int firstId = 1) {
    // Added backwards so that the expected order can come from order_num alone, not from the rows'
    // places in the table.
    for (int id = firstId + count - 1; id >= firstId; --id) {
      DataPop_Operations::Add({.id = id, .order_num = id, .pop_node_type = static_cast<int>(node)});
    }
  }
  void Enter(PopNodeType node) {
    queue.OnInit();
    queue.OnEnterPopNode(node, [&] {
      for (int id = 1; id <= 20; ++id) {
        // `id` is copied but `notDue` is read through `this` at each call, so a test may change it
        // after registering. Ids without a row for the node are registered too, and must never
        // show.
        queue.AddListener(
            id, &screen, [=, this] { return id != notDue; }, [=, this] { shown.push_back(id); });
      }
    });
  }
  std::vector<int> CloseAll() {
    // Each TryShow stands for a pop-up just closed. Twelve rounds are more than any test has rows
    // for a node, so the queue runs dry before they end.
    for (int i = 0; i < 12; ++i) {
      RunFrames();
      queue.TryShow();
    }
    return std::exchange(shown, {});
  }

  PopOperationManager& queue = PopOperationManager::Instance();
  Owner screen;
  int notDue = 0;
  std::vector<int> shown;
};

TEST_F(PopQueue, ShowsWhatIsDueInOrderUpToTheNodesCapAndThenOnlyTheNecessary) {
  AddRows(PopNodeType::Home, 7);
  AddRows(PopNodeType::ClassicPlay, 5, 11);
  DataPop_Operations::Edit(6)->is_necessary = 1;
  notDue = 2;
  Enter(PopNodeType::Home);
  // Row 2 is not due. Rows 1, 3 and 4 fill the cap of three for Home, which leaves out 5 and 7;
  // row 6 still comes because it is necessary.
  EXPECT_THAT(CloseAll(), ElementsAre(1, 3, 4, 6));
  EXPECT_EQ(queue.CurPopNodeType(), PopNodeType::None);
  Enter(PopNodeType::ClassicPlay);
  EXPECT_THAT(CloseAll(), ElementsAre(11, 12, 13, 14, 15));
  Enter(PopNodeType::ColorPlay);
  EXPECT_THAT(CloseAll(), IsEmpty());
}

TEST_F(PopQueue, AnInterruptionLastsForTheVisitAndTheCountUntilTheNodeEnds) {
  AddRows(PopNodeType::Home, 4);
  DataPop_Operations::Edit(2)->will_interrupt_next = 1;
  Enter(PopNodeType::Home);
  EXPECT_THAT(CloseAll(), ElementsAre(1, 2));
  Enter(PopNodeType::Home);
  // The interruption by row 2 is over, but the two shown before still count: row 1 is the third
  // and reaches the cap.
  EXPECT_THAT(CloseAll(), ElementsAre(1));
  Enter(PopNodeType::Home);
  // Renewing the owner cuts off the listeners registered under it, so nothing is left to show on
  // this visit.
  screen.Renew();
  EXPECT_THAT(CloseAll(), IsEmpty());
}

TEST_F(PopQueue, WaitsOutTheDelayAndGoesOnWhenADialogsCrossIsTapped) {
  AddRows(PopNodeType::Home, 2);
  DataPop_Operations::Edit(1)->delay_time = "0.5";
  // A delay that is not a number counts as none: row 2 has to appear within a single frame after
  // the tap.
  DataPop_Operations::Edit(2)->delay_time = "abc";
  Enter(PopNodeType::Home);
  // Enter has already started the delay. Another TryShow must not cut it short, nor show the row a
  // second time.
  queue.TryShow();
  RunFrames(0.45s);
  EXPECT_THAT(shown, IsEmpty());
  RunFrames(0.05s);
  EXPECT_TRUE(queue.IsWaitingShowPop(PopNodeType::Home));

  auto* pop = UI().ShowPanel<QueuedPop>();
  RunFrames(1s);
  EXPECT_FALSE(queue.IsWaitingShowPop(PopNodeType::Home));
  EXPECT_THAT(shown, ElementsAre(1));
  TapAt(pop->Find("close")->WorldPosition());
  RunFrames();
  EXPECT_TRUE(pop->IsClosing());
  EXPECT_THAT(shown, ElementsAre(1, 2));
}

TEST_F(PopQueue, APopUpOnItsWayIsDroppedWhenItsScreenLeavesOrComesAgain) {
  AddRows(PopNodeType::ClassicPlay, 2);
  DataPop_Operations::Edit(1)->delay_time = "0.5";
  Enter(PopNodeType::ClassicPlay);
  queue.ResetCurNodeData(PopNodeType::ClassicPlay);
  RunFrames(1s);
  EXPECT_THAT(shown, IsEmpty());

  Enter(PopNodeType::ClassicPlay);
  RunFrames(0.2s);
  // Coming again drops the first delay and starts a new one, so row 1 is shown once and not twice.
  Enter(PopNodeType::ClassicPlay);
  RunFrames(1s);
  EXPECT_THAT(shown, ElementsAre(1));
}

TEST_F(PopQueue, APopUpOnItsWayWaitsForWhatThePlayerOpenedMeanwhile) {
  AddRows(PopNodeType::Home, 2);
  DataPop_Operations::Edit(1)->delay_time = "0.5";
  // A panel open from before the delay began does not hold it.
  auto* before = UI().ShowPanel<PlayersPanel>();
  Enter(PopNodeType::Home);
  RunFrames(0.6s);
  EXPECT_THAT(shown, ElementsAre(1));
  UI().HidePanel(before);
  RunFrames(0.5s);

  Enter(PopNodeType::Home);
  RunFrames(0.2s);
  auto* opened = UI().ShowPanel<PlayersPanel>();
  RunFrames(1s);
  EXPECT_THAT(shown, ElementsAre(1)) << "it would cover the panel, or close it";
  EXPECT_TRUE(opened->IsVisible());
  EXPECT_TRUE(queue.IsWaitingShowPop(PopNodeType::Home));
  UI().HidePanel(opened);
  RunFrames(0.5s);
  EXPECT_THAT(shown, ElementsAre(1, 1));

  // The screen leaves while it waits: it is dropped.
  Enter(PopNodeType::Home);
  RunFrames(0.2s);
  opened = UI().ShowPanel<PlayersPanel>();
  RunFrames(1s);
  queue.ResetCurNodeData(PopNodeType::Home);
  UI().HidePanel(opened);
  RunFrames(1s);
  EXPECT_THAT(shown, ElementsAre(1, 1));
}

TEST_F(PopQueue, TheTutorialComesFirstInALevel) {
  LoadRealTables();
  queue.OnInit();
  for (const int id : {PopIdDef::EvaluationPop, PopIdDef::GuideHintUnlock, PopIdDef::Guide5Spelt}) {
    queue.AddListener(
        PopNodeType::ClassicPlay, id, &screen, [] { return true; }, [=, this] { shown.push_back(id); });
  }
  EXPECT_TRUE(queue.IsWaitingShowPop(PopNodeType::ClassicPlay));
  queue.OnEnterPopNode(PopNodeType::ClassicPlay);
  // The tutorial was registered last, so it owes its first place to the tables. The other two do
  // not follow on this visit, though their conditions hold.
  EXPECT_THAT(CloseAll(), ElementsAre(PopIdDef::Guide5Spelt));
}

}  // namespace
