#pragma once

#include "platform/Clock.h"
#include "platform/DateTime.h"

/// Stops the clock at a local time.
inline void SetLocalTime(platform::DateTime time) { platform::Clock::StartStepped(time.ToUtc().UnixMs()); }
