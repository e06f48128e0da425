#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// The process's diagnostic log. Safe on any thread.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  /// Drops everything below `level`.
  static void SetLevel(LogLevel level);
  /// Sends lines to `sink` instead of standard error; an empty sink restores that.
  static void SetSink(Sink sink);

  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
};

/// Runs a callback; an exception that leaves it is logged and goes no further. Returns false in that case.
template <class Callback>
bool Guarded(std::string_view where, Callback&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& failure) {
    Log::Error("{}: {}", where, failure.what());
    return false;
  }
}

}  // namespace platform
