/*
 * Takes the log's sink for its lifetime and sorts errors and warnings into two lists. The getters
 * copy them under the mutex that the sink locks, as a line may come from another thread.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

/// Collects the errors and warnings logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    platform::Log::SetSink([this](platform::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      if (level == platform::LogLevel::Error) errors_.emplace_back(text);
      if (level == platform::LogLevel::Warning) warnings_.emplace_back(text);
    });
  }
  // The sink's lambda holds this object's address, so it must go first.
  ~LogCapture() { platform::Log::SetSink({}); }

  std::vector<std::string> Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  std::vector<std::string> Warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> errors_, warnings_;
};
