/*
 * Logs the first lines of each period in full and counts the rest by kind; a thread ends each
 * period by logging the counts and starting afresh.
 */
#include "devserver/RefusalLog.h"

#include "platform/Log.h"

namespace devserver {

using platform::Log;

RefusalLog::RefusalLog(std::chrono::milliseconds second) {
  // With no thread, shown_ never returns to 0, and only the destructor tells the counts.
  if (second.count() <= 0) return;
  seconds_ = std::jthread([this, second](std::stop_token stop) {
    std::mutex waiting;
    std::unique_lock lock(waiting);
    while (!secondOver_.wait_for(lock, stop, second, [] { return false; }) && !stop.stop_requested()) EndSecond();
  });
}

RefusalLog::~RefusalLog() {
  // Joins before taking mutex_: EndSecond locks it too, so joining under it could deadlock.
  if (seconds_.joinable()) {
    seconds_.request_stop();
    seconds_.join();
  }
  const std::lock_guard lock(mutex_);
  TellCounted();
}

void RefusalLog::Write(const std::string& kind, const std::string& line) {
  const std::lock_guard lock(mutex_);
  if (shown_ < kShownPerSecond) {
    ++shown_;
    Log::Warning("devserver: {}", line);
  } else if (counted_.size() < kMostKinds || counted_.contains(kind)) {
    ++counted_[kind];
  } else {
    // This shared entry can take counted_ one past kMostKinds, never further.
    ++counted_["refusals of other kinds"];
  }
}

void RefusalLog::EndSecond() {
  const std::lock_guard lock(mutex_);
  TellCounted();
  shown_ = 0;
}

// The caller holds mutex_.
void RefusalLog::TellCounted() {
  for (const auto& [kind, count] : counted_) Log::Warning("devserver: and {} more in the last second: {}", count, kind);
  counted_.clear();
}

}  // namespace devserver
