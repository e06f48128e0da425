/*
 * Checks where a table, two page views and a node pool come to rest after simulated drags, jumps
 * and releases. The table fixture is its own data source: a test sets `count` and `start`, then
 * calls Make, which builds a 600 by 600 view and runs the frames that fill it. From then on tests
 * alternate input with RunFrames, and read the distance once the motion has had time to end.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Label.h"
#include "support/Frames.h"
#include "ui/lists/PageView.h"
#include "ui/lists/TableView.h"
#include "ui/lists/UIResPool.h"

using testing::ElementsAre;

namespace {

// Keeps what the table last passed in, so a test can tell a cell shown anew for its row from one
// still holding an old index.
struct Cell : TableViewCell {
  void OnCellShow(int cellIndex, const ITableViewCellData*) override { index = cellIndex; }
  void OnCellMove(float disToCenter) override { away = disToCenter; }

  int index = -1;
  float away = 0;
};
REGISTER_TEMPLATE(Cell, "Test/Cell");

/// Rows 100, 200 and 300 high in turn, or pages 600 wide.
struct TableViewTest : testing::Test, TableViewDataSource {
  int NumberOfCells() override { return count; }
  // Three rows in turn add up to 600, so without spacing row 30 starts at 30 / 3 * 600 = 6000.
  Vec2 SizeForCell(int index) override { return {600, 100.0f * static_cast<float>(index % 3 + 1)}; }
  std::string IdentifierForCellAtIndex(int) override { return "cell"; }
  std::string PrefabForIdentifier(const std::string&) override { return "Test/Cell"; }
  const ITableViewCellData* DataForCellAtIndex(int) override { return nullptr; }
  TableViewStart InitShowCellInfo() override { return start; }

  TableView& Make(TableView::Options options) {
    auto& table = Scene::Root().Add<TableView>("table", options);
    table.Sized(600, 600);
    table.SetDataSource(nullptr, this);
    RunFrames();
    return table;
  }
  static size_t Cells() { return Scene::Root().GetInChildren<Cell>(true).size(); }

  int count = 3;
  TableViewStart start;
};

TEST_F(TableViewTest, MeasuresItsCellsAndWaitsForASourceThatHasNone) {
  count = 0;
  auto& table = Make({.spacing = 10, .headSpace = 20, .tailSpace = 5});
  EXPECT_TRUE(table.IsEmpty());
  // There is no ReloadData here: a table that found its source empty has to ask again by itself in
  // a later frame.
  count = 3;
  RunFrames();
  EXPECT_EQ(table.Content().Size().y, 675);
  EXPECT_EQ(table.GetScrollDisForCell(1, false), 330);
  EXPECT_EQ(table.GetScrollDisForCell(1, true), 120);
  // Row 1 starts at 20 + 100 + 10 = 130, yet its top is just 110 below the view's top at 300: the
  // table opens on row 0, with the 20 of head space scrolled away.
  EXPECT_EQ(table.GetTableViewVisibleCell(1)->WorldRect(), (Rect{{-300, -10}, {300, 190}}));

  count = 0;
  table.ReloadData();
  EXPECT_TRUE(table.GetInChildren<Cell>().empty());
  table.SetActive(false);
  EXPECT_EQ(Cells(), 0u);
}

TEST_F(TableViewTest, TenThousandRowsHoldOnlyTheCellsInViewAndAJumpStaysWhereItLands) {
  count = 10'000;
  start = {.cellIndex = 30, .offset = 5};
  auto& table = Make({.notifyScrollEvent = true});
  EXPECT_EQ(table.Distance(), 6005);

  int arrivals = 0;
  table.ScrollToCell(9000, 50, true, 1s, Ease::Linear, [&] { ++arrivals; });
  RunFrames(2s);
  EXPECT_EQ(arrivals, 1);
  // Row 9000 starts at 3000 * 600 = 1,800,000 and the view covers 50 to 650 from there. The four
  // rows have their edges at 0, 100, 300, 600 and 700, so the first and last show in part.
  EXPECT_THAT(table.VisibleIndices(), ElementsAre(9000, 9001, 9002, 9003));
  for (const int index : table.VisibleIndices()) EXPECT_EQ(table.VisibleRow(index)->Get<Cell>()->index, index);
  // Row 9001 has its middle at 200 and the view at 350, hence 150. Floats near 1,800,050 are 0.125
  // apart, which the tolerance allows for.
  EXPECT_NEAR(table.VisibleRow(9001)->Get<Cell>()->away, 150, 0.5f);
  EXPECT_LE(Cells(), 5u);

  table.ScrollToRow(4, 0.5s);
  RunFrames(1s);
  EXPECT_NEAR(table.VisibleRow(4)->WorldPosition().y, 0, 0.01f);
  table.SetActive(false).SetActive(true);
  RunFrames();
  EXPECT_EQ(Cells(), 0u);
}

TEST_F(TableViewTest, AsAPagerTurnsForALongDragOrAFlick) {
  auto& table = Make({.direction = Axis::Horizontal, .pageView = true});
  TableViewDragDirection direction{};
  table.EndDragHandle.Add(nullptr, [&](TableViewDragDirection to) { direction = to; });
  struct Case {
    float by;
    Seconds time;
    float distance;
  };
  // Each case starts on the page where the one before it stopped. A drag of 80 in a second is too
  // short and too slow to turn, 180 is long enough, and 80 in 0.05 seconds turns as a flick. At
  // 1200, the last of three pages, a flick onward changes nothing.
  for (const Case& test :
       {Case{-80, 1s, 0}, {-180, 1s, 600}, {-80, 0.05s, 1200}, {-250, 0.05s, 1200}, {80, 0.05s, 600}}) {
    DragBy({}, {test.by, 0}, test.time);
    RunFrames(1s);
    EXPECT_EQ(table.Distance(), test.distance) << test.by;
    EXPECT_EQ(direction, test.by < 0 ? TableViewDragDirection::TowardsTail : TableViewDragDirection::TowardsHead);
  }
}

TEST(PageView, EasesToTheNearestPageAndLeavesUprightDragsToItsPages) {
  auto& pager = Scene::Root().Add<PageView>("pager", 1);
  pager.Sized(720, 400).Get<PageView>()->UpdateUI();
  DragBy({}, {-100, 0}, 0.1s);  // Without pages.
  RunFrames(1s);

  for (int i = 0; i < 4; ++i) pager.Content().Add<ScrollView>("page").Content().SetSizeDelta({0, 2000});
  std::vector<int> changes;
  pager.OnPageChanged.Add(nullptr, [&](int page) { changes.push_back(page); });
  pager.UpdateUI();
  // Just the first call changes the page: 3 again is no change, and 4 and -1 lie outside 0 to 3.
  for (const int page : {3, 3, 4, -1}) pager.PageTo(page);
  DragBy({}, {200, 0}, 0.1s);
  RunFrames(0.3s);
  EXPECT_EQ(pager.Distance(), 1440);
  DragBy({}, {100, 0}, 0.1s);
  RunFrames(0.3s);
  // Mostly upright, so the page scrolls its own content and the pager stays where it is.
  DragBy({}, {30, 150}, 0.1s);
  EXPECT_EQ(pager.Distance(), 1440);
  EXPECT_GE(pager.Content().Child(2).Get<ScrollView>()->Distance(), 150);
  EXPECT_THAT(changes, ElementsAre(3, 2));
}

TEST(PageView, AViewThatWidensOrNarrowsLinesItsPagesUpAtItsNewWidthOnTheSamePage) {
  for (const float width : {900.0f, 540.0f}) {
    Node& frame = Scene::Root().Add("frame").Sized(720, 400);
    auto& pager = frame.Add<PageView>("pager");
    pager.Stretch();
    RunFrames();
    for (int i = 0; i < 4; ++i) pager.Content().Add("page");
    pager.UpdateUI();
    pager.PageTo(2);
    frame.Sized(width, 400);
    // Page 2 stood at 1440 and must now stand at 1800 or 1080; a distance left at 1440 would lie
    // between two pages.
    RunFrames();
    EXPECT_EQ(pager.Content().Size().x, 4 * width) << width;
    for (int i = 0; i < 4; ++i) {
      const Rect page = pager.Content().Child(i).WorldRect();
      EXPECT_EQ(page.Size().x, width) << width << " " << i;
      EXPECT_NEAR(page.min.x, pager.Content().WorldRect().min.x + width * static_cast<float>(i), 0.01f) << width;
    }
    EXPECT_EQ(pager.Distance(), 2 * width) << width;
    EXPECT_EQ(pager.CurrentPageIndex(), 2) << width;
    // A drag goes on choosing pages by the new width.
    DragBy({}, {-width * 0.6f, 0}, 0.1s);
    RunFrames(0.3s);
    EXPECT_EQ(pager.Distance(), 3 * width) << width;
    frame.Destroy();
    RunFrames();
  }
}

TEST(PageView, TheVariantTakesItsFollowerAlongAndMarksThePage) {
  auto& follower = Scene::Root().Add<ScrollView>("follower", Axis::Horizontal);
  follower.Content().Sized(600, 0);
  Node& marks = Scene::Root().Add("marks");
  auto& pager = Scene::Root().Add<PageViewV1>("pager", follower, marks);
  pager.Sized(600, 400);
  for (int i = 0; i < 2; ++i) {
    marks.Add<Label>("mark");
    pager.Content().Add("page");
  }
  RunFrames();
  DragBy({200, 0}, {-400, 0}, 0.1s);
  RunFrames(0.3s);
  EXPECT_NEAR(follower.Distance(), 400, 0.01f);
  EXPECT_EQ(marks.Child(1).Get<Label>()->GetText(), "Myindex");
}

TEST(UIResPool, GrowsOnlyWhenEveryCopyIsInUse) {
  Node& home = Scene::Root().Add("home");
  UIResPool pool(
      home, [](Node& parent) { return &parent.Add("copy"); }, 2);
  Node* first = pool.GetRes();
  EXPECT_NE(pool.GetRes(), first);
  EXPECT_EQ(home.ChildCount(), 2);
  // A copy that was moved elsewhere returns under `home`, switched off. `home` is no copy of the
  // pool, so releasing it must change nothing.
  pool.ReleaseRes(first->SetParent(Scene::Root()));
  pool.ReleaseRes(home);
  EXPECT_TRUE(home.IsActive() && !first->IsActive() && first->Parent() == &home);
  // `first` is the one free copy, so it is handed out again; the next call finds both in use and
  // makes a third.
  EXPECT_EQ(pool.GetRes(), first);
  EXPECT_TRUE(pool.GetRes()->IsActive());
  EXPECT_EQ(home.ChildCount(), 3);
  pool.ReleasePool();
  EXPECT_EQ(home.ChildCount(), 0);
}

}  // namespace
