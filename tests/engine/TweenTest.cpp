/*
 * Runs tweens, clips and timers on one scene node through simulated frames, then compares the
 * node's rounded position and a string of marks. Each callback adds one character to the string,
 * so its order shows which callbacks ran, when and how often.
 */
#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace {

class TweenTest : public testing::Test {
 protected:
  Tween MoveX(float x, Seconds time) { return Tween::Move(node_, {x, 0}, time).SetEase(Ease::Linear); }
  Action Note(char mark) {
    return [this, mark] { notes_ += mark; };
  }
  float X() const { return std::round(node_.Position().x); }

  Node& node_ = Scene::Root().Add("node");
  std::string notes_;
};

// The first move and the interval end at 1.5s, so at 2s the relative move is halfway: 100 + 50 =
// 150. The rewound sequence stands still until Complete, which runs the callbacks again and adds
// "faz" once.
TEST_F(TweenTest, ASequenceRunsItsStepsInOrderEachFromWhereTheLastEnded) {
  const Tween sequence = Tween::Sequence(&node_)
                             .Append(MoveX(100, 1s))
                             .Join(Tween::Fade(node_, 0, 0.5s).OnComplete(Note('f')))
                             .AppendCallback(Note('a'))
                             .AppendInterval(0.5s)
                             .Append(MoveX(100, 1s).SetRelative())
                             .OnComplete(Note('z'));
  RunFrames(2s);
  EXPECT_EQ(X(), 150);
  EXPECT_EQ(notes_, "fa");

  sequence.Rewind();
  RunFrames(1s);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(node_.Alpha(), 1);

  sequence.Complete();
  sequence.Complete();
  EXPECT_EQ(X(), 200);
  EXPECT_EQ(notes_, "fafaz");
}

TEST_F(TweenTest, FromShowsDuringTheDelayAndLoopsRepeatTheirCallbacks) {
  // At 2.25s the tween is 1.25s past its delay, a quarter into the way back: 100 - 200 * 0.25 =
  // 50.
  MoveX(100, 1s).From(Vec2{-100, 0}).SetDelay(1s).SetLoops(2, LoopType::Yoyo);
  Tween::Sequence(&node_).AppendInterval(0.5s).AppendCallback(Note('.')).SetLoops(3);
  RunFrames(0.5s);
  EXPECT_EQ(X(), -100);
  RunFrames(1.75s);
  EXPECT_EQ(X(), 50);
  RunFrames(2s);
  EXPECT_EQ(X(), -100);
  EXPECT_EQ(notes_, "...");
}

TEST_F(TweenTest, AClipReplacesItsTrackAndAMissingOneLetsTheFlowGoOn) {
  AddClip(node_, "in", [&](Tween clip) { clip.Append(MoveX(100, 1s)).InsertCallback(0.75s, Note('e')); });
  AddClip(node_, "out", [&](Tween clip) { clip.Append(MoveX(0, 0.25s)); });
  EXPECT_EQ(node_.Get<Animator>()->Length("in"), 1s);
  // Cut off at 0.5s, this clip reaches neither its mark at 0.75s nor its end, so 'e' and 'i' stay
  // out.
  PlayClip(node_, "in", Note('i'));
  RunFrames(0.5s);
  PlayClip(node_, "out", Note('o'));
  RunFrames(2s);
  EXPECT_EQ(X(), 0);

  LogCapture log;
  PlayClip(node_, "missing", Note('m'));
  EXPECT_EQ(notes_, "om");
  EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

TEST_F(TweenTest, TimersPauseRepeatAndSurviveAThrowingNeighbour) {
  LogCapture log;
  Timer::After(&node_, 0.1s, [] { throw std::runtime_error("broken"); });
  Timer paused = Timer::After(&node_, 1s, Note('p'));
  Timer repeating = Timer::Every(&node_, 1s, Note('r'));
  RunFrames(0.5s);
  // Half a second is left here, so 0.4s after Resume the timer has yet to fire.
  paused.Pause();
  RunFrames(1.75s);
  paused.Resume();
  repeating.Cancel();
  RunFrames(0.4s);
  EXPECT_EQ(notes_, "rr");
  RunFrames(2s);
  EXPECT_EQ(notes_, "rrp");
  EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

}  // namespace
