#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/MainThread.h"

namespace platform {

/// A worker thread that runs posted tasks one at a time, by due time and then in posting order.
///
/// Any thread may post. The thread starts with the first post. Delays run on Clock::Monotonic(), so they follow a
/// stepped clock. An exception that leaves a task is logged and the loop goes on.
class MessageLoop {
 public:
  using Task = std::function<void()>;
  /// Marks tasks that can be withdrawn together; usually the poster's `this`.
  using Tag = const void*;

  /// A loop whose tasks may wait for a server's answer says so (`BackgroundWork::Kind::Network`).
  explicit MessageLoop(std::string name = {}, BackgroundWork::Kind kind = BackgroundWork::Kind::Local);
  /// Runs the tasks that are due, drops the others and joins the thread.
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  /// A negative delay counts as none.
  void Post(Task task, std::chrono::milliseconds delay = {}, Tag tag = nullptr);
  /// Withdraws the waiting tasks posted with this tag.
  void Remove(Tag tag);

  bool IsCurrentThread() const;
  /// Waits until no task is running or due.
  void RunUntilIdle();

  /// Waits until no loop has a task running or due, also those that fell due because the clock was stepped.
  static void RunAllUntilIdle();
  /// Wakes the loops whose tasks have fallen due. The clock calls it when it is stepped.
  static void OnClockStepped();
  /// Runs `stop`, which puts the monotonic clock on a stepped one and says how far that moved it, while no task can be
  /// posted, and moves every waiting task's due time as far: each then waits on the stepped clock for as long as it had
  /// left, and one that was due stays due. Clock::StartStepped calls it.
  static void StopClock(const std::function<std::chrono::microseconds()>& stop);
  /// Ends all background work, before the process exits: cancels HTTP requests, lets every loop run what is due and
  /// joins the threads. Later posts are dropped.
  static void Shutdown();

 private:
  class Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace platform
