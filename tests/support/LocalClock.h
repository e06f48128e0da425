#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/DateTime.h"

/// Stops the clock at a local time.
inline void SetLocalTime(platform::DateTime time) { platform::Clock::StartStepped(time.ToUtc().UnixMs()); }

/// The unix seconds of a local time, as the activity clock counts them.
inline int64_t LocalSeconds(int year, int month, int day, int hour = 0) {
  return platform::DateTime(year, month, day, hour).ToUtc().UnixSeconds();
}
