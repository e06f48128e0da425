#pragma once

#include <mutex>

#include "core/Prelude.h"

namespace quillet::helper {

/// The way to the serial thread, on which the library tracks ads and builds, stores and uploads its events. Work for
/// the main thread goes through MainThread::Post.
class ThreadSwitcher {
 public:
  static void RunOnSerialThread(Action action, std::chrono::milliseconds delay = {});
};

/// A value that several threads use. Readers get a copy.
template <class T>
class Shared {
 public:
  T Get() const {
    const std::lock_guard guard(mutex_);
    return value_;
  }
  void Set(T value) {
    Update([&](T& held) { held = std::move(value); });
  }
  auto Update(auto change) {
    const std::lock_guard guard(mutex_);
    return change(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace quillet::helper
