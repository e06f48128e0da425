/*
 * Checks when a MessageLoop runs its tasks, on the stepped clock and on the real one, and what a
 * shutdown leaves undone. Tasks append to a string captured by reference, so it is read only once
 * the loops are idle or shut down.
 */
#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "support/LogCapture.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(MessageLoop, RunsTasksByDueTimeThenInPostingOrder) {
  Clock::StartStepped(0);
  const LogCapture log;
  std::string ran;
  MessageLoop loop;
  loop.Post([&] { ran += "e"; }, 200ms);
  // The address of `ran` serves as a tag, by which Remove withdraws this task alone.
  loop.Post([&] { ran += "withdrawn"; }, 100ms, &ran);
  loop.Post([&] { ran += "a"; });
  // The failure is logged once, and the tasks behind it still run.
  loop.Post([] { throw std::runtime_error("a task fails"); });
  // A delay below zero means due now, not overdue: "a" was posted earlier and still runs first.
  loop.Post(
      [&] {
        loop.Post([&] { ran += "d"; }, 1ms);
        ran += "b";
      },
      -5ms);
  loop.Post([&] { ran += "c"; });
  loop.Remove(&ran);
  MessageLoop::RunAllUntilIdle();
  // The clock stands still, so "d" and "e" are not due. Idle means that nothing due is left, not
  // that the queue is empty.
  EXPECT_EQ(ran, "abc");
  EXPECT_EQ(log.Errors().size(), 1u);

  Clock::Advance(200ms);
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  EXPECT_EQ(ran, "abcde");
}

TEST(MessageLoop, WakesForAnEarlierTaskOnTheRealClock) {
  std::promise<void> ran;
  MessageLoop loop;
  // The worker may already be sleeping towards this hour, so the next Post has to wake it.
  loop.Post([] {}, 1h);
  loop.Post([&] { ran.set_value(); }, 5ms);
  EXPECT_EQ(ran.get_future().wait_for(10s), std::future_status::ready);
}

TEST(MessageLoop, WhatWaitsInTheQueueAsTheClockIsSteppedWaitsOnTheSteppedClockAsLongAsItHadLeft) {
  if (Clock::IsStepped()) GTEST_SKIP() << "an earlier test in this process stepped the clock";
  std::promise<void> open;
  std::string ran;
  MessageLoop loop;
  // While the worker is busy, the next tasks wait in its queue: one due at once, one in an hour.
  loop.Post([gate = open.get_future().share()] { gate.wait(); });
  std::this_thread::sleep_for(5ms);
  loop.Post([&] { ran += "now "; });
  loop.Post([&] { ran += "in an hour"; }, 1h);
  Clock::StartStepped(0);
  open.set_value();
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  EXPECT_EQ(ran, "now ");
  Clock::Advance(1h - 1s);
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  EXPECT_EQ(ran, "now ");
  Clock::Advance(1s);
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  EXPECT_EQ(ran, "now in an hour");
}

TEST(MessageLoop, ShutdownFinishesWhatIsDueAndDropsTheRest) {
  std::string ran;
  MessageLoop serial, store;
  serial.Post([&] { ran += "later"; }, 1h);
  // A due task may still post to another loop during the shutdown, and that task runs too.
  serial.Post([&] { store.Post([&] { ran += "stored"; }); });
  MessageLoop::Shutdown();
  store.Post([&] { ran += "too late"; });
  store.RunUntilIdle();
  EXPECT_EQ(ran, "stored");
}
