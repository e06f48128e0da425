/*
 * Feeds frames to TimerManager::Update by hand and compares the texts and notes that its callbacks
 * append to calls. Listeners are registered under an owner and a name, delayed calls under a node
 * alone. The frame length is passed in directly, while the local date is set with SetLocalTime.
 */
#include "core/TimerManager.h"

#include <gmock/gmock.h>

#include "support/LocalClock.h"

using testing::ElementsAre;

namespace {

class TimerManagerTest : public testing::Test {
 protected:
  TimerManagerTest() {
    SetLocalTime({2027, 1, 4, 10});
    timers.Init();
  }

  void Frames(int count, Seconds delta = 1s) {
    for (int i = 0; i < count; ++i) timers.Update(delta);
  }
  Action Note(std::string text) {
    return [this, text] { calls.push_back(text); };
  }
  void CountDown(int seconds) {
    timers.AddCoundDownListener(
        &owner, "sale", Clock::UnixSeconds() + seconds, [this](const std::string& text) { calls.push_back(text); },
        Note("done"));
  }

  TimerManager& timers = TimerManager::Instance();
  Owner owner;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(TimerManagerTest, ACountdownStepsOncePerFrameAndCompletesAfterZero) {
  CountDown(3);
  // A frame takes off one second however long it is: 3 becomes 2, 1 and 0 over frames of 2.5s. The
  // text stays at 0s afterwards, and done comes once.
  Frames(5, 2.5s);
  EXPECT_THAT(calls, ElementsAre("2s", "1s", "0s", "done", "0s", "0s"));
}

TEST_F(TimerManagerTest, ACountdownThatIsOverCompletesAtOnceAndCanBeRestarted) {
  CountDown(-5);
  Frames(1);
  CountDown(61);
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("done", "0s", "1m"));
  EXPECT_EQ(timers.RemainingTime("sale"), 60);
  // Both kinds of countdown share their names, so sale cannot be used for the other kind while it
  // runs.
  EXPECT_THROW(timers.AddGameCountDownListener(&owner, "sale", 1, {}), std::logic_error);
}

TEST_F(TimerManagerTest, AGameCountdownCompletesOnce) {
  timers.AddGameCountDownListener(
      &owner, "turn", 1.5f, [&](float left) { calls.push_back(fmt::to_string(left)); }, Note("done"));
  Frames(4);
  EXPECT_THAT(calls, ElementsAre("0.5", "-0.5", "done"));

  // With no time left from the start it completes at the next step, and again once when set anew.
  calls.clear();
  timers.AddGameCountDownListener(&owner, "now", 0, {}, Note("now"));
  Frames(2);
  timers.AddGameCountDownListener(&owner, "now", 0, {}, Note("again"));
  Frames(2);
  EXPECT_THAT(calls, ElementsAre("now", "again"));
}

TEST_F(TimerManagerTest, ANameIsHeldUntilItsOwnerIsGone) {
  timers.AddIntervalDetectorListener(&owner, "tick", 1s, Note("first"));
  timers.AddIntervalDetectorListener(&owner, "tick", 0s, Note("ignored"));
  Frames(6, 0.5s);
  // Renew makes the old owner count as gone, which frees the name. Until then the second
  // registration is dropped without an exception.
  owner.Renew();
  timers.AddIntervalDetectorListener(&owner, "tick", 0s, Note("second"));
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("first", "first", "second"));
}

TEST_F(TimerManagerTest, ChangesMadeByACallbackApplyFromTheNextRound) {
  timers.AddIntervalDetectorListener(&owner, "a", 0s, [&] {
    timers.RemoveIntervalDetectorListener("a");
    timers.RemoveIntervalDetectorListener("b");
    timers.AddIntervalDetectorListener(&owner, "c", 0s, Note("c"));
  });
  timers.AddIntervalDetectorListener(&owner, "b", 0s, Note("b"));
  Frames(2);
  EXPECT_THAT(calls, ElementsAre("b", "c"));
}

TEST_F(TimerManagerTest, OnlyALaterDateIsANewDay) {
  timers.AddCrossNatureDayListener(&owner, "day", Note("new day"));
  for (const int day : {4, 6, 6, 5, 6}) {
    SetLocalTime({2027, 1, day, 23});
    // The 6th is remembered as the latest date, so going back to the 5th and returning to the 6th
    // reports nothing.
    Frames(1);
  }
  EXPECT_THAT(calls, ElementsAre("new day"));
}

TEST_F(TimerManagerTest, ADelayedCallNeedsItsNodeActive) {
  struct View : Owner {
    bool IsActive() const { return active; }
    bool active = true;
  } shown, hidden;
  timers.DelayCall(&shown, 1s, Note("shown"));
  timers.DelayCall(&hidden, 1s, Note("hidden"));
  hidden.active = false;
  Frames(2);
  // The call was dropped when it came due on an inactive node; activating the node later does not
  // bring it back.
  hidden.active = true;
  Frames(4);
  EXPECT_THAT(calls, ElementsAre("shown"));
}
