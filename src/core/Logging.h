#pragma once

#include <fmt/format.h>

#include <exception>

#include "core/Prelude.h"
#include "platform/Log.h"

/// The game's front for diagnostic text. A message with arguments is a format ("{0}" or "{}"); one without is written
/// as it stands. After `Setup` only errors reach the log. Safe on any thread.
class Logging {
 public:
  static void Setup();
  static bool IsDebugBuild();

  static void Debug(std::string_view message, const auto&... args) {
    if (IsDebugBuild()) Log::Write(LogLevel::Info, CreateMessage(message, args...));
  }
  static void Warn(std::string_view message, const auto&... args) {
    Log::Write(LogLevel::Warning, CreateMessage(message, args...));
  }
  static void Warn(const std::exception& failure, std::string_view message, const auto&... args) {
    Log::Write(LogLevel::Warning, WithFailure(CreateMessage(message, args...), failure));
  }
  static void Error(std::string_view message, const auto&... args) {
    Log::Write(LogLevel::Error, CreateMessage(message, args...));
  }
  static void Error(const std::exception& failure, std::string_view message, const auto&... args) {
    Log::Write(LogLevel::Error, WithFailure(CreateMessage(message, args...), failure));
  }
  /// Writes the failure's message alone.
  static void Error(const std::exception& failure);
  /// Writes the failure's type and message.
  static void Exception(const std::exception& failure);

  static std::string CreateMessage(std::string_view message, const auto&... args) {
    if constexpr (sizeof...(args) == 0) {
      return std::string(message);
    } else {
      return fmt::vformat(message, fmt::make_format_args(args...));
    }
  }

 private:
  static std::string WithFailure(const std::string& message, const std::exception& failure);
};
