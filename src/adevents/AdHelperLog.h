/*
 * Writes the library's messages to the platform log at Info level.
 */
#pragma once

#include "platform/Log.h"

namespace quillet::helper {

/// The library's diagnostic lines. Any thread.
class AdHelperLog {
 public:
  static constexpr std::string_view SdkTag = "AdEventHelper";

  template <class... Args>
  static void D(fmt::format_string<Args...> format, Args&&... args) {
    // The finished message is passed as an argument, so braces in its text are not parsed again.
    platform::Log::Write(platform::LogLevel::Info,
                         fmt::format("Debug [{}] {}", SdkTag, fmt::format(format, std::forward<Args>(args)...)));
  }
};

}  // namespace quillet::helper
