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
  int tokens = 0;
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
    batch.swap(State().posted);
  }
  for (const auto& [owner, action] : batch) {
    if (owner.IsAlive()) Guarded("posted call", action);
  }
  return !batch.empty();
}

bool MainThread::IsCurrent() {
  thread_local const bool isMain = gettid() == getpid();
  return isMain;
}

BackgroundWork::BackgroundWork()
    : token_(nullptr, [](void*) {
        std::lock_guard lock(State().mutex);
        if (--State().tokens == 0) State().idle.notify_all();
      }) {
  std::lock_guard lock(State().mutex);
  ++State().tokens;
}

bool BackgroundWork::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(State().mutex);
  return State().idle.wait_for(lock, limit, [] { return State().tokens == 0; });
}

}  // namespace platform
