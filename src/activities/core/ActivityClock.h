#pragma once

#include <cstdint>

#include "platform/DateTime.h"

/// The clock of the timed activities: the device's time (or the web's, for a type that asks for it), but never earlier
/// than the latest time that the activities have seen. A phone's clock moves back when its owner fixes it, the network
/// corrects it or a player cheats; put back, it closes, re-bases and reopens no run and starts no new one, since the
/// activities' time stands still until the clock has passed that moment again. The latest time is stored with the
/// frame that saw it, so this holds across launches and kills.
namespace ActivityClock {

/// Unix seconds.
int64_t Now(bool useWebTime = false);
/// The local date and time of Now.
platform::DateTime NowTime(bool useWebTime = false);
/// Local midnight at the start of Now's day, in Unix seconds.
int64_t DayStart(bool useWebTime = false);
/// The next local midnight after Now, in Unix seconds.
int64_t DayEnd(bool useWebTime = false);
/// 1 for Monday to 7 for Sunday, of Now's day.
int WeekDay(bool useWebTime = false);
/// The latest time seen, in Unix seconds; 0 before the first.
int64_t LatestSeen();

/// The last Unix second that a stored time of the activities may hold: a later one is damage.
inline constexpr int64_t kLatestPlausible = 4'102'444'800;  // 2100-01-01

}  // namespace ActivityClock
