#pragma once

#include <cstdint>

#include "platform/DateTime.h"

/// The clock of the timed activities: the device's time (or the web's, for a type that asks for it), but never earlier
/// than the latest time that the activities have seen. A phone's clock moves back when its owner fixes it, the network
/// corrects it or a player cheats; put back, it closes, re-bases and reopens no run and starts no new one, since the
/// activities' time stands still until the clock has passed that moment again. The latest time is stored with the
/// frame that saw it, so this holds across launches and kills.
///
/// A clock that was set wrong ahead must not freeze the activities until it is reached, so the latest time that binds
/// the next launches is the one that can be trusted. Once the web time is known, a device's time beyond it is not
/// remembered, and a latest time beyond it is lowered to it. Without any web time, a device's clock that has stood
/// more than `kTrustedBehind` behind the latest time at `kLaunchesBehind` launches in a row is taken as the truth.
/// Either way a launch then re-bases at the lower time; within one launch the time never goes back.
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
/// The latest time seen that binds the next launches, in Unix seconds; 0 before the first.
int64_t LatestSeen();
/// The latest time that the activities have ever used, also on a clock set wrong ahead: a stored time of a run up to
/// this one is of a run that was, and one beyond it is damage.
int64_t HighestSeen();

/// The last Unix second that a stored time of the activities may hold: a later one is damage.
inline constexpr int64_t kLatestPlausible = 4'102'444'800;  // 2100-01-01
/// How far a device's clock may be ahead of the web time and still be remembered as seen.
inline constexpr int64_t kWebTimeSlack = 10 * 60;
/// Without a web time, a clock this far behind the latest time seen, at this many launches in a row, is the truth.
inline constexpr int64_t kTrustedBehind = 30 * 86'400;
inline constexpr int kLaunchesBehind = 3;

}  // namespace ActivityClock
