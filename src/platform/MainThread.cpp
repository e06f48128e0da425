/*
 * Carries actions to the frame loop and counts background work by kind so that callers can wait
 * for its end, with one mutex over queue and counts.
 */
#include "platform/MainThread.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

struct Shared {
  std::mutex mutex;
  std::vector<std::pair<OwnerRef, std::function<void()>>> posted;
  /// Of each kind.
  int tokens[2] = {};
  std::condition_variable idle;
};

Shared& State() {
  static auto& state = *new Shared;
  return state;
}

}  // namespace

void MainThread::Post(OwnerRef owner, std::function<void()> action) {
  std::lock_guard lock(State().mutex);
  State().posted.emplace_back(std::move(owner), std::move(action));
}

bool MainThread::RunPosted() {
  decltype(Shared::posted) batch;
  {
    std::lock_guard lock(State().mutex);
    // Actions run after the lock is released, so one may post again; that waits for the next call.
    batch.swap(State().posted);
  }
  for (const auto& [owner, action] : batch) {
    // An earlier action in the batch may have ended this owner.
    if (owner.IsAlive()) Guarded("posted call", action);
  }
  return !batch.empty();
}

bool MainThread::IsCurrent() {
  // On Linux the main thread's id equals the process id.
  thread_local const bool isMain = gettid() == getpid();
  return isMain;
}

// The pointer is null and serves for its deleter, which runs when the last copy goes: three copies
// count as 1.
BackgroundWork::BackgroundWork(Kind kind)
    : token_(nullptr, [kind](void*) {
        std::lock_guard lock(State().mutex);
        if (--State().tokens[static_cast<int>(kind)] == 0) State().idle.notify_all();
      }) {
  std::lock_guard lock(State().mutex);
  ++State().tokens[static_cast<int>(kind)];
}

bool BackgroundWork::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(State().mutex);
  return State().idle.wait_for(lock, limit, [] { return State().tokens[0] == 0 && State().tokens[1] == 0; });
}

bool BackgroundWork::WaitUntilIdle(std::chrono::milliseconds limit, Kind kind) {
  std::unique_lock lock(State().mutex);
  return State().idle.wait_for(lock, limit, [kind] { return State().tokens[static_cast<int>(kind)] == 0; });
}

}  // namespace platform
