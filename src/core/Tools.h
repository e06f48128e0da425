#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Prelude.h"
#include "platform/DateTime.h"
#include "platform/LocaleWays.h"

/// The game's notion of time, its duration texts, and small tools that many features share. Those that deal with
/// colours and nodes are in core/SceneTools.h.
///
/// A DateTime here is local. It converts to Unix time by the zone's offset at this moment, so a date beyond a change
/// of daylight-saving time is off by that change. `useWebTime` asks for the network time where one is known.
namespace Tools {

inline constexpr int DAY_SECONDS = 86400;

// ---- The current moment

/// What the local clock showed at Unix time 0, going by today's offset.
DateTime GetLocalStartTime();
DateTime NowTime(bool useWebTime = false);
int64_t GetCurrentTimeUnix(bool useWebTime = false);
int64_t GetCurrentTimeUnixInMilliSeconds(bool useWebTime = false);
/// 1 for Monday to 7 for Sunday.
int GetCurrentWeekDay(bool useWebTime = false);
int64_t GetCurrentDayStartTimeUnix(bool useWebTime = false);
/// Tomorrow's 00:00.
int64_t GetCurrentDayEndTimeUnix(bool useWebTime = false);

// ---- Conversions. A text of the wrong form throws std::invalid_argument; a blank one gives 0.

int64_t ConvertDataTimeToLong(DateTime time);
/// Follows the zone's rules for that date, not today's offset.
DateTime UnixTimeStampToDateTime(double unixSeconds);
int64_t CutTimeStampToDayStart(int64_t unixSeconds);
/// 00:00 of the first Monday after the date's day.
DateTime GetMondayZeroTime(DateTime date);
/// The seconds of "H", "H:M" or "H:M:S".
int ConvertDayStrToSeconds(std::string_view text);
/// The Unix seconds of a local date and time, as the tables write their schedules.
int64_t ConvertTimeStrToTimeStamp(std::string_view text);
/// "Jan 5, 2024", or that day as the locale writes it.
std::string GetDateTimeByStamp(int64_t unixSeconds, std::string_view locale = "");
/// "1.5.7" gives 105070. A text without three parts is logged and gives 0.
int CovertVersionToCode(std::string_view version);

// ---- Duration texts; the examples are for 3725 and 90061 seconds.

/// Every length of time that a player reads goes through this, in the unit abbreviations of the game's language.
std::string DurationText(std::span<const LocaleWays::TimePart> parts);
/// Days, hours, minutes and seconds.
std::array<int, 4> SecondsToTimeArr(int64_t seconds);
/// The two largest units: "01:02", "01:01". Under an hour, minutes and seconds.
std::string SecondsToTimePointStr(int64_t seconds);
/// "1h 2m", "1d 1h", in the unit abbreviations of the game's language ("1 ч 2 мин" in Russian).
std::string UniversalSecondsToTimeStr(int64_t seconds);
/// What the entries and panels count down: the same, and "0s" once the end has passed.
std::string TimeLeftText(int64_t secondsLeft);
/// "1h", "1d", in the language's abbreviations as above.
std::string SecondsFloorToSingleTimeStr(int64_t seconds);
/// From a day on, {true, the day count}. Below that, {false, `format` filled with hours, minutes and seconds}, which
/// `needFull` pads to two digits.
std::pair<bool, std::string> SecondsToTimeStr(int64_t seconds, bool needFull = true,
                                              std::string_view format = "{0}:{1}:{2}");
/// "01:02:05", "25:01:01".
std::string SecondsToTimeString(int64_t seconds);

// ---- A stored mark that lasts until midnight

void MarkNoticeToday(const std::string& key);
void UnMarkNoticeToday(const std::string& key);
bool IsNoticeMarkedToday(const std::string& key);

// ---- The rest

/// A rotation in degrees as the clockwise turn that reaches it.
float GetOrder360(float angle);
/// The most frequent text; the earliest of several, and empty for an empty list.
std::string FindMaxNumInList(const std::vector<std::string>& texts);
/// Lower-case hex of the MD5 of the UTF-8 bytes.
std::string Md5Sum(std::string_view text);
/// Upper-case hex of the MD5 of the text with "?" for every character outside ASCII.
std::string CreateMD5Hash(std::string_view text);
/// An index drawn in proportion to its weight; 0 when the weights add up to nothing.
int GetRandomIndexByWeight(const std::vector<int>& weights);

}  // namespace Tools
