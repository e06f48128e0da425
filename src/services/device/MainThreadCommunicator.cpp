/*
 * Runs a callback directly when already on the main thread, and otherwise posts it there.
 */
#include "services/device/MainThreadCommunicator.h"

#include <future>

#include "platform/MainThread.h"

bool MainThreadCommunicator::IsMainThread() { return MainThread::IsCurrent(); }

void MainThreadCommunicator::ExecuteAsync(OwnerRef owner, Action callback) {
  if (!IsMainThread()) {
    MainThread::Post(std::move(owner), std::move(callback));
  } else if (owner.IsAlive()) {
    callback();
  }
}

void MainThreadCommunicator::ExecuteSync(Action callback) {
  const auto task = std::make_shared<std::packaged_task<void()>>(std::move(callback));
  auto done = task->get_future();
  ExecuteAsync([task] { (*task)(); });
  // On the main thread the task has already run, so this cannot block; an exception from the
  // callback is rethrown here.
  done.get();
}
