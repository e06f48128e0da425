/*
 * Plays short clips, paths and entrances on bare nodes and reads their positions, alphas and
 * callback counts at chosen moments. The tests share a fixture whose helpers build clips and paths
 * under `view` and whose `count` action adds to `calls`, so one number tells both whether a
 * callback came and how often. Time is moved on with `RunFrames`, and its stretches add up within
 * a test: a later expectation rests on the seconds run before it and on the pose and count that
 * earlier steps left.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Particles.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "ui/UITools.h"
#include "ui/anim/AnimatorHelper.h"
#include "ui/anim/DoTweenHelper.h"
#include "ui/anim/MoveByPath.h"
#include "ui/anim/TweenScripts.h"

using testing::ElementsAre;

namespace {

// `TweenFinishEffect` is asked for this template by its path, and the node it makes is then found
// by the last part, `Effect`.
REGISTER_TEMPLATE(Node, "Test/Effect");

struct Animation : testing::Test {
  /// A child whose clip takes it evenly from x = 0 to 100.
  Node& Mover(const std::string& clipName, Seconds time) {
    Node& node = view.Add("mover");
    // The reference capture names the node itself and `time` is copied, so the builder holds
    // nothing that ends when `Mover` returns.
    AddClip(node, clipName, [&node, time](Tween clip) {
      // With a fixed start and a linear ease, x is 100 times the share of the time gone: after
      // 0.25s of a 1s clip it is 25.
      clip.Append(Tween::Move(node, {100, 0}, time).From(0).SetEase(Ease::Linear));
    });
    return node;
  }
  // The markers are nodes, not plain points, so a test can move one after a play has begun. With
  // no points the path stays empty, which is a case of its own below.
  MoveByPath& PathThrough(const std::vector<Vec2>& points) {
    auto& path = view.Add("path").AddComponent<MoveByPath>();
    path.pfItem = &view.Add("item");
    for (const Vec2 point : points) path.param.movePath.emplace_back(&view.Add("marker").SetPosition(point));
    return path;
  }

  Node& view = Scene::Root().Add("view");
  int calls = 0;
  const Action count = [this] { ++calls; };
};

TEST_F(Animation, DesignedTweensCallBackOnceAfterTheSlowestAndSkipTheHiddenAndExcepted) {
  Node &quick = Mover("show", 0.5s), &slow = Mover("show", 1s), &excepted = Mover("show", 9s);
  Mover("show", 9s).SetActive(false);
  // At 0.9s the quick one has arrived and the slow one has not, so no call yet. The two 9s movers
  // would hold the call back far beyond the 1.9s run here if the hidden or the excepted one were
  // counted.
  DoTweenHelper::PlayTween(view, "show", count, false, /*isRewind=*/true, {&excepted});
  RunFrames(0.9s);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(quick.Position().x, 100);
  RunFrames(1s);
  EXPECT_EQ(calls, 1);
  // The movers stay between 0 and 100, so a sum of 0 means that each is at its start: two rewound,
  // one not played.
  EXPECT_EQ(quick.Position().x + slow.Position().x + excepted.Position().x, 0);

  DoTweenHelper::PlayTween(view, "show", count);
  // Playing again over a running play delivers the first play's callback at once, taking `calls`
  // from 1 to 2. The second play's callback comes with `FinishTween`, which doesn't wait for the
  // 9s mover that is no longer excepted.
  DoTweenHelper::PlayTween(view, "show", count);
  EXPECT_EQ(calls, 2);
  DoTweenHelper::FinishTween(view, "show");
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(DoTweenHelper::IsPlaying(view, "show"));
  DoTweenHelper::RestartTween(view, "show");
  RunFrames(0.5s);
  EXPECT_NEAR(slow.Position().x, 50, 2);

  const LogCapture log;
  // A name without a clip logs an error and leaves the callback uncalled, so a caller can't count
  // on it to go on.
  DoTweenHelper::PlayTween(view, "hide", count);
  EXPECT_THAT(log.Errors(), ElementsAre("view dot find DoTweenAnimation with name hide"));
  EXPECT_EQ(calls, 3);
}

TEST_F(Animation, FromTurnsAClipRoundUntilTheNextFromAndItRestsAtTheSamePose) {
  Node& node = Mover("slide", 1s);
  // The first play runs from 100 to 0, so a quarter of the way is 75. The second passes false and
  // keeps that direction. The third passes true and turns it round again, giving 25.
  for (const auto& [isFrom, x] : {std::pair{true, 75}, {false, 75}, {true, 25}}) {
    DoTweenHelper::PlayTween(view, "slide", {}, isFrom);
    RunFrames(0.25s);
    EXPECT_NEAR(node.Position().x, x, 0.1f);
    DoTweenHelper::RewindTween(view, "slide");
    RunFrames(0.25s);
    EXPECT_EQ(node.Position().x, 0);
  }
}

TEST_F(Animation, GroupsPlayBothWaysAndResetToEitherEnd) {
  Node& node = Mover(UITools::Group(0), 1s);
  Mover(UITools::Group(0), 0.5s);
  // Nothing belongs to group 1, so the play reports false and the callback is dropped; the final
  // count of 2 would show it otherwise.
  EXPECT_FALSE(UITools::PlayTween(view, 1, count));
  UITools::ResetTween(view, 0, /*isBegin=*/false);
  EXPECT_EQ(node.Position().x, 100);
  // Backwards goes first because the reset left the nodes at their far end. Each direction runs
  // for the 1s of the slower mover and adds one call.
  for (const bool forward : {false, true}) {
    EXPECT_TRUE(UITools::PlayTween(view, 0, count, forward));
    RunFrames(1s);
    EXPECT_EQ(node.Position().x, forward ? 100 : 0);
  }
  UITools::PlayTween(view, 0, count);
  // Stopping drops the callback, unlike finishing: 2s later the count is still the 2 from the
  // loop.
  UITools::StopTween(view, 0);
  RunFrames(2s);
  EXPECT_EQ(calls, 2);
}

TEST_F(Animation, ABindingFiresOnceAPlayAndALoopEveryCycle) {
  Node& node = Mover("run", 1s);
  AnimatorHelper::BindCallBack(node, "run", count);
  // Bound twice on purpose: the play must still call once. At speed 2 the 1s clip ends after the
  // 0.5s run below.
  AnimatorHelper::BindCallBack(node, "run", count);
  node.Get<Animator>()->SetSpeed(2);
  AnimatorHelper::Reset(node, "run");
  RunFrames(0.5s);
  EXPECT_EQ(std::exchange(calls, 0), 1);
  AnimatorHelper::ClearCallBack(node, "run");

  SpineExtension::PlayAnimation(node, "run", count, /*loop=*/true);
  // Speed 2 still holds, so 1.25s covers 2.5 cycles: two ends are counted and x stands near 50.
  RunFrames(1.25s);
  EXPECT_EQ(calls, 2);
  // Asking for the loop that already runs calls back at once, without a cycle ending, and goes on
  // from the same place: x is past 50 a moment later, where a restart would be near 0.
  SpineExtension::PlayAnimation(node, "run", count, /*loop=*/true);
  RunFrames();
  EXPECT_EQ(calls, 3);
  EXPECT_GT(node.Position().x, 50);
}

TEST_F(Animation, AMixCrossesOverFromTheOldPoseAndEndsInTheNew) {
  Node& arm = view.Add("arm");
  // The long interval keeps `up` playing while `down` takes over. Both rotations take 0s, so an
  // angle in between can come from nothing but the mix.
  AddClip(view, "up", [&](Tween clip) { clip.Append(Tween::Rotate(arm, 90, 0s)).AppendInterval(9s); });
  AddClip(view, "down", [&](Tween clip) { clip.Append(Tween::Rotate(arm, 0, 0s)); });
  view.AddComponent<SpineAnimationMixComponent>(
      std::vector<SpineAnimationMixComponent::AnimationMixSlot>{{"up", "down", 1s}, {"none", "up", 1s}});
  PlayClip(view, "up");
  RunFrames();
  PlayClip(view, "down");
  // Half of the 1s mix from 90 to 0 gives 45.
  RunFrames(0.5s);
  EXPECT_NEAR(arm.Rotation(), 45, 0.1f);
  RunFrames(1s);
  EXPECT_EQ(arm.Rotation(), 0);
}

TEST_F(Animation, ScriptsAndEntrancesKeepTheirTimes) {
  Node &moon = view.Add("moon"), &cell = view.Add("cell"), &note = view.Add("note"), &holder = view.Add("holder");
  Node& button = view.Add("button").Sized(80, 80);
  TweenPositionAroundParent(moon, {}, {.z = 90}, 100, 1s);
  TweenSizeDelta(moon, {40, 20}, 1s);
  holder.Add("old");
  TweenFinishEffect(holder, "Test/Effect", 0.5s);
  cell.AddComponent<CellShowTween>().PlayTweenWithIndex(4);
  note.AddComponent<DelayShowAndHide>(0.1s, 0.5s);
  UITools::DoButtonShopTween(button, 0.5s, 0.2s, Ease::Linear, count);
  // Stops at 0.18s, between the waits: the note's 0.1s is over, while the cell at index 4, the
  // button and the new effect are still to come. The holder has already lost its old child.
  RunFrames(0.18s);
  EXPECT_EQ(cell.Alpha(), 0);
  EXPECT_EQ(note.Alpha(), 1);
  EXPECT_TRUE(holder.ChildCount() == 0 && !button.IsActive());
  RunFrames(1s);
  EXPECT_LT(Distance(moon.Position(), {-100, 0}), 0.01f);
  EXPECT_EQ(moon.Size(), (Vec2{40, 20}));
  EXPECT_TRUE(cell.Alpha() == 1 && cell.Offset() == Vec2{} && note.Alpha() == 0);
  EXPECT_TRUE(holder.Find("Effect") && button.IsActive() && button.Offset() == Vec2{} && calls == 1);
}

TEST_F(Animation, AnEffectGoesAfterItsDelayUnlessKept) {
  const Weak<Node> effect = &view.Add("effect");
  auto& sparks = effect->Add<Particles>("sparks", ParticleStyle{.life = {1, 2}});
  EXPECT_EQ(UITools::ParticleSystemLength(*effect), 2s);
  // The length was 2s, the longest life, before a rate was set. Measured again with a rate, it
  // gives a delay that leaves the effect in place after 3s. A delay of 0s removes it, and the weak
  // reference then reads as empty.
  sparks.Style().rate = 5;
  UITools::PlayEffect(*effect, UITools::ParticleSystemLength(*effect));
  RunFrames(3s);
  ASSERT_TRUE(effect);
  UITools::PlayEffect(*effect, 0s);
  RunFrames();
  EXPECT_FALSE(effect);
}

TEST_F(Animation, APathIsReadOnceAndFlownAtAnEvenSpeed) {
  using Kind = MoveByPathParam::Kind;
  auto& path = PathThrough({{0, 0}, {0, 100}, {300, 100}, {300, 0}});
  path.param.delayTime = 0.5s;
  path.param.alpha = {.start = 0};
  // The straight path is 100 + 300 + 100 = 500 long, so its middle, 250 along, is (150, 100). The
  // cubic at one half has x = 3/8 * 300 + 1/8 * 300 = 150 and y = 3/8 * 100 + 3/8 * 100 = 75.
  for (const auto& [kind, middle] : {std::pair{Kind::Linear, Vec2{150, 100}}, {Kind::CubicBezier, {150, 75}}}) {
    path.param.pathType = kind;
    MoveByPathExtensionPro::PlayMoveByPath(&view, path, count, count);
    // Moved after the play began, the marker changes nothing. It is still at (999, 999) when the
    // second round starts, and that flight also ends at (300, 0), so the points are kept from the
    // first play.
    path.param.movePath.back()->At(999, 999);
    // The checks fall at 0.4s, inside the 0.5s delay, then at 1s, halfway through the flight, and
    // at 1.5s, its end. During the delay the item waits at the start, unseen, and neither callback
    // has run.
    RunFrames(0.4s);
    EXPECT_TRUE(calls == 0 && path.pfItem->Alpha() == 0 && path.pfItem->Position() == Vec2{});
    RunFrames(0.6s);
    EXPECT_LT(Distance(path.pfItem->Position(), middle), 0.1f);
    RunFrames(0.5s);
    EXPECT_EQ(path.pfItem->Position(), (Vec2{300, 0}));
    EXPECT_EQ(std::exchange(calls, 0), 2);
  }

  Owner owner;
  MoveByPathExtensionPro::PlayMoveByPath(&owner, path, count, count);
  // Renewing the owner ends the play made for it, callbacks included. A path without points calls
  // neither callback.
  owner.Renew();
  MoveByPathExtensionPro::PlayMoveByPath(&view, PathThrough({}), count, count);
  RunFrames(3s);
  EXPECT_EQ(calls, 0);
}

TEST_F(Animation, CopiesFlyOneAfterAnotherAndAreClearedAway) {
  auto& path = PathThrough({{0, 0}, {100, 0}});
  path.createDelay = 0.2s;
  auto& list = path.GetNode().AddComponent<MoveByPathList>();
  list.mbp = &path;
  list.spawnCount = 3;
  list.spawnInterval = 0.1s;
  std::string story;
  // The story records order as well as number: copies start at 0.2s, 0.3s and 0.4s, so 0.38s shows
  // `[01`. The closing bracket must come after the third arrival.
  list.Play({[&] { story += "["; }, [&](int i) { story += std::to_string(i); }, [&](int) { story += "."; },
             [&] { story += "]"; }});
  MoveByPathExtensionPro::PlayMoveByPathClone(&view, path, {.onEnd = [&](Node& clone) {
    EXPECT_EQ(clone.WorldPosition().x, 100);
    ++calls;
  }});
  RunFrames(0.38s);
  EXPECT_EQ(story, "[01");
  RunFrames(2s);
  EXPECT_EQ(story, "[012...]");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(path.GetNode().ChildCount(), 0);
}

}  // namespace
