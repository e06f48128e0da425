/*
 * Runs small tween graphs, written as JSON, against nodes of the scene and checks where the nodes
 * end up. Graph wraps the steps in a flow called "go", View puts a TweenGraphView for it on the
 * fixture's node, and the tests then play, finish, rewind or refresh that flow while RunFrames
 * moves time on. Steps under "then" start when their parent ends. The last test needs no graph and
 * checks how the points of a path move together.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "platform/Paths.h"
#include "resources/tweengraph/PathInfo.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TweenGraphTest : public testing::Test {
 protected:
  /// A graph whose flow "go" has these steps.
  static auto Graph(const std::string& steps) {
    // _To starts as a null node and _N as the float 10. A test that needs a target sets _To on its
    // own view before playing.
    return DoTweenAsset::Parse(R"({"properties": {"_To": {"node": null}, "_N": {"float": 10}},
                                   "flows": [{"id": "go", "steps": [)" +
                               steps + "]}]}");
  }
  TweenGraphView& View(const std::string& steps) { return node.AddComponent<TweenGraphView>(Graph(steps)); }

  LogCapture log;
  Node& node = Scene::Root().Add("card");
  int ends = 0;
  // Captures the fixture, so a test can pass it to Play and count how often the flow reports its
  // end.
  Action countEnd = [this] { ++ends; };
};

// The move ends at 1 s, the fade runs from 1 to 1.5 s, and the delay takes 2 x 0.5 s, so the scale
// is set at 2 s. The rotation loops without end beside them.
constexpr const char* kTree = R"(
    {"kind": "Move", "TargetValue": [100, 0], "Relative": true, "Duration": 1, "then": [
      {"kind": "Fade", "TargetValue": 0.5, "Duration": 0.5},
      {"kind": "Delay", "Delay": 0.5, "Loop": 2, "then": [{"kind": "Prepare", "Scale": 2}]}]},
    {"kind": "Rotation", "TargetValue": 90, "Duration": 1, "Loop": -1, "LoopType": 2, "Curve": "Linear"})";

TEST_F(TweenGraphTest, ChildrenFollowTheirParentAndEndlessStepsDoNotHoldTheEndBack) {
  auto& view = View(kTree);
  ASSERT_TRUE(view.Play("go", countEnd));
  // A flow that is already running is refused, and so is a name that the graph lacks.
  EXPECT_FALSE(view.Play("go", countEnd));
  EXPECT_FALSE(view.Play("other", countEnd));
  RunFrames(0.9s);
  EXPECT_EQ(node.Alpha(), 1);
  RunFrames(1s);
  EXPECT_EQ(node.Alpha(), 0.5f);
  // At 1.9 s the fade is done but the delay has 0.1 s to go, so the flow has not ended.
  EXPECT_EQ(ends, 0);
  RunFrames(0.6s);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(node.Scale().x, 2);
  // Loops of this type add up: 2.5 s at 90 degrees a second gives 225, not an angle that starts
  // again at each loop.
  EXPECT_NEAR(node.Rotation(), 225, 2);
  EXPECT_FALSE(view.IsPlaying("go"));
  // With true the endless rotation counts as playing; without it, only steps that can end do.
  EXPECT_TRUE(view.IsPlaying("go", true));
}

TEST_F(TweenGraphTest, FinishEndsOnceAndAReplayUndoesTheLastRunUnlessRefreshed) {
  auto& view = View(kTree);
  view.Play("go", countEnd);
  view.Finish("go");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(node.Scale().x, 2);

  view.Play("go");
  // The replay first puts back what the finished run changed: position 100, scale 2 and alpha 0.5.
  EXPECT_EQ(node.Position().x, 0);
  EXPECT_EQ(node.Scale().x, 1);
  EXPECT_EQ(node.Alpha(), 1);
  view.Finish("go");
  // Refresh makes the present state the new start, so the relative move of 100 goes from 100 to
  // 200 instead of being undone first.
  view.Refresh();
  view.Play("go");
  view.Finish("go");
  EXPECT_EQ(node.Position().x, 200);
}

TEST_F(TweenGraphTest, AFromStepRewindsToTheNodesOwnState) {
  auto& view = View(R"({"kind": "Scale", "TargetValue": 0, "From": true, "Duration": 1, "Loop": -1})");
  view.Play("go");
  RunFrames(0.1s);
  // A From step starts at the target, here 0, and grows towards the node's own scale. Rewinding
  // must give that own scale of 1, not the 0 that the tween began with.
  EXPECT_LT(node.Scale().x, 0.5f);
  view.Rewind("go");
  EXPECT_NEAR(node.Scale().x, 1, 1e-3);
}

TEST_F(TweenGraphTest, EachViewHasItsOwnPropertiesEvenThoseReadLate) {
  const auto graph = Graph(R"({"kind": "Animation", "Delay": 1, "Parameters": {"n": "$_N"}})");
  Node& other = Scene::Root().Add("other");
  for (Node* each : {&node, &other}) {
    each->AddComponent<Animator>();
    each->AddComponent<TweenGraphView>(graph).Play("go");
  }
  // Set after Play but within the step's 1 s delay, so the value must be looked up when the step
  // starts. The views share one graph, yet the other one still reads 10.
  EXPECT_TRUE(node.Get<TweenGraphView>()->SetPropertyValue("_N", 3.0f));
  // An int does not fit a float property: the call is refused and logged, and the 3 stays.
  EXPECT_FALSE(node.Get<TweenGraphView>()->SetPropertyValue("_N", 4));
  RunFrames(1.1s);
  EXPECT_EQ(node.Get<Animator>()->Parameter("n"), 3);
  EXPECT_EQ(other.Get<Animator>()->Parameter("n"), 10);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("_N set value error")));
}

TEST_F(TweenGraphTest, StepsReachATargetFromInsideAScaledParent) {
  // The parent's offset and scale make local and world positions differ: world (-300, 400) is
  // local (-175, 175) under this holder. A step that mixed the two up would miss the goal.
  node.SetParent(Scene::Root().Add("holder").At(50, 50).SetScale(2));
  node.AddComponent<PathCreator>(PathInfo::Between({}, {100, 0}));
  Node& goal = Scene::Root().Add("goal");
  for (const std::string kind : {"MoveToTarget", "PathToTarget"}) {
    goal.SetPosition(goal.Position() + Vec2{-300, 400});
    auto& view = View(R"({"TargetValue": "$_To", "Duration": 1, "kind": ")" + kind + "\"}");
    view.SetPropertyValue("_To", &goal);
    view.Play("go");
    RunFrames(1.1s);
    EXPECT_LT(Distance(node.WorldPosition(), goal.WorldPosition()), 0.01f) << kind;
  }
}

TEST_F(TweenGraphTest, ShakesAndPunchesComeBackToRest) {
  View(R"({"kind": "Shake", "ShakeValue": 20, "Duration": 1},
          {"kind": "Punch", "PunchType": 2, "PunchValue": 0.5, "Duration": 1})")
      .Play("go");
  RunFrames(0.1s);
  EXPECT_GT(node.Offset().Length(), 5);
  EXPECT_GT(node.Scale().x, 1.2f);
  RunFrames(1s);
  // The shake moves Offset, apart from Position, and must end at exactly zero, with no remainder
  // left to pile up over replays.
  EXPECT_EQ(node.Offset(), Vec2{});
  EXPECT_EQ(node.Scale().x, 1);
}

TEST_F(TweenGraphTest, ARefusedStepIsLoggedAndSkipped) {
  // _To is null and the card has no skeleton, so the first two steps are refused. Their children
  // still run, down to the Prepare that hides the node, all within Play since no frame passes.
  View(R"({"kind": "Fade", "Target": "$_To", "then": [{"kind": "Spine", "then": [
            {"kind": "Shake", "ShakeType": 3, "then": [{"kind": "Prepare", "Active": false}]}]}]})")
      .Play("go", countEnd);
  EXPECT_FALSE(node.IsActive());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(View(R"({"kind": "Delay", "From": true})").Play("go"));
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("tween target"), HasSubstr("card SkeletonGraphic"), HasSubstr("go 播放失败")));
}

TEST_F(TweenGraphTest, ADestroyedViewStopsItsTweensOnOtherNodes) {
  Node& other = Scene::Root().Add("other");
  auto& view = View(R"({"kind": "Fade", "Target": "$_To", "TargetValue": 0, "Duration": 1})");
  view.SetPropertyValue("_To", &other);
  view.Play("go", countEnd);
  // The tween acts on another node but belongs to the view on this one. It must stop with its
  // owner, without reporting an end.
  node.Destroy();
  RunFrames(2s);
  EXPECT_EQ(other.Alpha(), 1);
  EXPECT_EQ(ends, 0);
}

TEST_F(TweenGraphTest, TheShippedGraphsAreSoundAndSlipsAreRefused) {
  for (const auto& file : std::filesystem::directory_iterator(Paths::AssetDir() / "tweengraphs")) {
    EXPECT_FALSE(DoTweenAsset::Load(file.path().stem())->flowReferences.empty()) << file.path();
  }
  // An unknown kind, a misspelt field and a node property used as a number must each throw on
  // parsing, before anything plays.
  for (const char* slip :
       {R"({"kind": "Fad"})", R"({"kind": "Fade", "Duraton": 1})", R"({"kind": "Fade", "Delay": "$_To"})"}) {
    EXPECT_ANY_THROW(Graph(slip)) << slip;
  }
}

TEST(PathInfo, MovingAPointTakesItsNeighboursAlong) {
  // Points 0, 3 and 6 are anchors that the path goes through; the two between each pair are
  // control points.
  const PathInfo straight{.points = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}}};
  PathInfo path = straight;
  path.MovePoint(3, {4, 2});
  EXPECT_EQ(path.points[2], Vec2({3, 2}));
  EXPECT_EQ(path.points[4], Vec2({6, 2}));

  path = straight;
  // The control opposite turns to stay in line through the anchor (4, 0) but keeps its own
  // distance of 2. With this one straight below, that one goes straight above, to (4, 2).
  path.MovePoint(2, {4, -1});
  EXPECT_EQ(path.points[4], Vec2({4, 2}));

  path = straight;
  path.autoSetControlPoints = true;
  // Control points are derived in this mode, so moving one by hand changes nothing.
  path.MovePoint(1, {9, 9});
  EXPECT_EQ(path.points, straight.points);
  path.MovePoint(3, {2, 0});
  // Around the anchor at 2 the controls lie half the way to each neighbour: 2 - 2/2 = 1 and 2 +
  // 6/2 = 5. Those at the ends are midpoints: 0.5 between 0 and 1, and 6.5 between 5 and 8.
  EXPECT_EQ(path.points, (std::vector<Vec2>{{0, 0}, {0.5f, 0}, {1, 0}, {2, 0}, {5, 0}, {6.5f, 0}, {8, 0}}));
}

}  // namespace
