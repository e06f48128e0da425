#pragma once

#include "platform/MessageLoop.h"

namespace remoteconfig {

/// The SDK's two worker threads. Each starts with its first task, and is drained and joined by MessageLoop::Shutdown.
class ThreadSwitcher {
 public:
  using Task = platform::MessageLoop::Task;

  /// Where every change of the SDK's state happens, one at a time.
  static void RunOnSerialThread(Task task, std::chrono::milliseconds delay = {}) {
    static auto& loop = *new platform::MessageLoop("qv-serial");
    loop.Post(std::move(task), delay);
  }

  /// Where cached records are written to their stores.
  static void RunOnDBThread(Task task) {
    static auto& loop = *new platform::MessageLoop("qv-db");
    loop.Post(std::move(task));
  }
};

}  // namespace remoteconfig
