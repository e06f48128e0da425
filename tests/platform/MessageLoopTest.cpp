#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <future>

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
  loop.Post([&] { ran += "withdrawn"; }, 100ms, &ran);
  loop.Post([&] { ran += "a"; });
  loop.Post([] { throw std::runtime_error("a task fails"); });
  loop.Post(
      [&] {
        loop.Post([&] { ran += "d"; }, 1ms);
        ran += "b";
      },
      -5ms);
  loop.Post([&] { ran += "c"; });
  loop.Remove(&ran);
  MessageLoop::RunAllUntilIdle();
  EXPECT_EQ(ran, "abc");
  EXPECT_EQ(log.Errors().size(), 1u);

  Clock::Advance(200ms);
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  EXPECT_EQ(ran, "abcde");
}

TEST(MessageLoop, WakesForAnEarlierTaskOnTheRealClock) {
  std::promise<void> ran;
  MessageLoop loop;
  loop.Post([] {}, 1h);
  loop.Post([&] { ran.set_value(); }, 5ms);
  EXPECT_EQ(ran.get_future().wait_for(10s), std::future_status::ready);
}

TEST(MessageLoop, ShutdownFinishesWhatIsDueAndDropsTheRest) {
  std::string ran;
  MessageLoop serial, store;
  serial.Post([&] { ran += "later"; }, 1h);
  serial.Post([&] { store.Post([&] { ran += "stored"; }); });
  MessageLoop::Shutdown();
  store.Post([&] { ran += "too late"; });
  store.RunUntilIdle();
  EXPECT_EQ(ran, "stored");
}
