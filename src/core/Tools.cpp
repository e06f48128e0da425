/*
 * Moves between three forms of time: a local DateTime, Unix seconds, and the texts that players
 * read. Conversion to Unix time subtracts GetLocalStartTime, which carries the zone offset, and
 * the current-time functions fall back to the device clock when the network time is not asked for
 * or not known. Texts made from a count of seconds start with SecondsToTimeArr, which splits it
 * into four units, and several then use LargestUnit to decide where the text begins. The stored
 * marks, hashes and weighted draw at the end are independent helpers.
 */
#include "core/Tools.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/Dates.h"
#include "core/Logging.h"
#include "core/WebTime.h"
#include "platform/Crypto.h"
#include "platform/LocaleWays.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/SettingsX.h"

namespace Tools {
namespace {

constexpr int kMinuteSeconds = 60;
constexpr int kHourSeconds = 3600;
constexpr int kWeekDays = 7;
constexpr std::array kUnits{LocaleWays::TimeUnit::Day, LocaleWays::TimeUnit::Hour, LocaleWays::TimeUnit::Minute,
                            LocaleWays::TimeUnit::Second};

int DecimalPart(std::string_view part, std::string_view text) {
  if (const auto number = Text::ParseInt(part)) return *number;
  throw std::invalid_argument(fmt::format("\"{}\" in \"{}\" is not a number", part, text));
}

// Sunday is moved to 7 so that a week runs from Monday to Sunday; the arithmetic in
// GetMondayZeroTime depends on it.
int WeekDay(DateTime date) {
  return date.DayOfWeek() == DayOfWeek::Sunday ? kWeekDays : static_cast<int>(date.DayOfWeek());
}

/// The position of the largest unit that is not 0; that of the seconds when all are.
size_t LargestUnit(const std::array<int, 4>& parts) {
  // The search leaves out the last element, so the result is 3 at most and can index the array
  // even when every part is 0.
  return std::find_if(parts.begin(), parts.end() - 1, [](int part) { return part != 0; }) - parts.begin();
}

}  // namespace

DateTime GetLocalStartTime() { return DateTime::FromUnixMs(0) + TimeZone::UtcOffset(); }

DateTime NowTime(bool useWebTime) {
  const auto webTime = useWebTime ? WebTime::Now() : std::nullopt;
  return webTime ? *webTime : DateTime::Now();
}

int64_t GetCurrentTimeUnix(bool useWebTime) { return GetCurrentTimeUnixInMilliSeconds(useWebTime) / 1000; }

int64_t GetCurrentTimeUnixInMilliSeconds(bool useWebTime) {
  const auto webTime = useWebTime ? WebTime::Now() : std::nullopt;
  // The network time arrives as local time, so subtracting the local start takes the zone offset
  // out again; the device clock's Unix time needs no such step.
  return webTime ? (*webTime - GetLocalStartTime()).count() : Clock::UnixMs();
}

int GetCurrentWeekDay(bool useWebTime) { return WeekDay(NowTime(useWebTime)); }

int64_t GetCurrentDayStartTimeUnix(bool useWebTime) { return ConvertDataTimeToLong(NowTime(useWebTime).Date()); }

int64_t GetCurrentDayEndTimeUnix(bool useWebTime) { return GetCurrentDayStartTimeUnix(useWebTime) + DAY_SECONDS; }

// Both sides are local, so the offset cancels: at UTC+8 the start is 08:00 on 1 January 1970, and
// 09:00 on that day gives 3600.
int64_t ConvertDataTimeToLong(DateTime time) { return (time - GetLocalStartTime()).count() / 1000; }

DateTime UnixTimeStampToDateTime(double unixSeconds) {
  return DateTime::LocalFromUnixMs(std::llround(unixSeconds * 1000));
}

int64_t CutTimeStampToDayStart(int64_t unixSeconds) {
  return ConvertDataTimeToLong(Dates::GetDateTimeFromTimeStamp(static_cast<double>(unixSeconds)).Date());
}

// Wednesday is 3, so 8 - 3 adds 5 days. Monday is 1 and adds 7, which gives the next Monday and
// not the same day.
DateTime GetMondayZeroTime(DateTime date) { return date.Date().AddDays(kWeekDays + 1 - WeekDay(date)); }

int ConvertDayStrToSeconds(std::string_view text) {
  if (Text::IsBlank(text)) return 0;
  constexpr std::array kWeights{kHourSeconds, kMinuteSeconds, 1};
  const auto parts = Text::Split(text, ':');
  int seconds = 0;
  // A lone number counts as hours: "2" gives 7200, and "1:30" gives 3600 + 1800 = 5400. Parts
  // after the third are ignored.
  for (size_t i = 0; i < std::min(parts.size(), kWeights.size()); ++i) {
    seconds += DecimalPart(parts[i], text) * kWeights[i];
  }
  return seconds;
}

int64_t ConvertTimeStrToTimeStamp(std::string_view text) {
  if (Text::IsBlank(text)) return 0;
  if (const auto time = DateTime::Parse(text)) return ConvertDataTimeToLong(*time);
  throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

std::string GetDateTimeByStamp(int64_t unixSeconds, std::string_view locale) {
  const DateTime date = Dates::GetDateTimeFromTimeStamp(static_cast<double>(unixSeconds));
  return locale.empty() ? date.Format("MMM d, yyyy") : Text::Date(date, locale);
}

int CovertVersionToCode(std::string_view version) {
  // With the suffix left in, "1.5.7.develop" would split into four parts and be rejected below.
  const std::string text = Text::Replace(version, ".develop", "");
  const auto parts = Text::Split(text, '.');
  if (parts.size() != 3) {
    Logging::Error("illegal version number:{}", text);
    return 0;
  }
  // The weights keep codes in version order while the second and third parts stay below 100;
  // 1.5.100 would give 106000, the same as 1.6.0.
  return DecimalPart(parts[0], text) * 100000 + DecimalPart(parts[1], text) * 1000 + DecimalPart(parts[2], text) * 10;
}

std::array<int, 4> SecondsToTimeArr(int64_t seconds) {
  const int total = static_cast<int>(seconds);
  // Negative counts leave here too, unsplit: -5 gives {0, 0, 0, -5}.
  if (total < kMinuteSeconds) return {0, 0, 0, total};
  // For 90061 this is 1 day, 3661 / 3600 = 1 hour, 61 / 60 = 1 minute and 1 second.
  return {total / DAY_SECONDS, total % DAY_SECONDS / kHourSeconds, total % kHourSeconds / kMinuteSeconds,
          total % kMinuteSeconds};
}

std::string SecondsToTimePointStr(int64_t seconds) {
  const auto parts = SecondsToTimeArr(seconds);
  // Capped at the minutes so that a following unit exists: 45 seconds gives index 3, cut to 2, and
  // the text "00:45".
  const size_t first = std::min(LargestUnit(parts), parts.size() - 2);
  return fmt::format("{:02}:{:02}", parts[first], parts[first + 1]);
}

std::string DurationText(std::span<const LocaleWays::TimePart> parts) {
  return LocaleWays::Duration(parts, MultiLanguageManager::Instance().GetCurrentLanguageCode());
}

std::string UniversalSecondsToTimeStr(int64_t seconds) {
  const auto parts = SecondsToTimeArr(seconds);
  const size_t unit = LargestUnit(parts), next = unit + 1;
  std::vector<LocaleWays::TimePart> shown{{kUnits[unit], parts[unit]}};
  // Looks only at the unit directly below, so 3605 seconds reads as one hour and the 5 seconds are
  // dropped.
  if (next < parts.size() && parts[next] != 0) shown.push_back({kUnits[next], parts[next]});
  return DurationText(shown);
}

std::string TimeLeftText(int64_t secondsLeft) { return UniversalSecondsToTimeStr(std::max<int64_t>(secondsLeft, 0)); }

std::string SecondsFloorToSingleTimeStr(int64_t seconds) {
  const auto parts = SecondsToTimeArr(seconds);
  const size_t unit = LargestUnit(parts);
  const LocaleWays::TimePart part{kUnits[unit], parts[unit]};
  return DurationText({&part, 1});
}

std::pair<bool, std::string> SecondsToTimeStr(int64_t seconds, bool needFull, std::string_view format) {
  const auto [d, h, m, s] = SecondsToTimeArr(seconds);
  if (d >= 1) return {true, std::to_string(d)};
  // The inner braces take the width, so 5 becomes "05" with needFull and "5" without.
  const auto digits = [&](int part) { return fmt::format("{:0{}}", part, needFull ? 2 : 1); };
  return {false, Text::Format(format, digits(h), digits(m), digits(s))};
}

std::string SecondsToTimeString(int64_t seconds) {
  const auto [d, h, m, s] = SecondsToTimeArr(seconds);
  return fmt::format("{:02}:{:02}:{:02}", h + 24 * d, m, s);
}

void MarkNoticeToday(const std::string& key) { SettingsX::SetLong(key, GetCurrentTimeUnix()); }

// 0 counts as unmarked because IsNoticeMarkedToday asks for a value above 0.
void UnMarkNoticeToday(const std::string& key) { SettingsX::SetLong(key, 0); }

bool IsNoticeMarkedToday(const std::string& key) {
  const int64_t marked = SettingsX::GetLong(key);
  return marked > 0 && Dates::IsToday(marked);
}

// 90 gives 270 and -90 gives 90; the angle must lie within -360 to 360 for the result to be a
// single turn.
float GetOrder360(float angle) { return angle > 0 ? 360 - angle : -angle; }

std::string FindMaxNumInList(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  // Each text is counted by a full pass, so the time grows with the square of the list's length.
  // max_element keeps the first of equal counts, which settles ties.
  return *std::ranges::max_element(texts, {}, [&](const std::string& text) { return std::ranges::count(texts, text); });
}

std::string Md5Sum(std::string_view text) { return Crypto::Hex(Crypto::Md5(text)); }

std::string CreateMD5Hash(std::string_view text) {
  std::string ascii;
  // Goes by code points, so a character of several UTF-8 bytes becomes a single "?".
  for (const char32_t character : Text::ToUtf32(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
  return Text::ToUpper(Md5Sum(ascii));
}

int GetRandomIndexByWeight(const std::vector<int>& weights) {
  const int total = std::accumulate(weights.begin(), weights.end(), 0);
  if (total <= 0) return 0;
  int left = Random::Range(0, total);
  // With weights {2, 0, 3} a draw of 3 goes to 1, stays at 1 and falls to -2, so index 2 is
  // chosen. A weight of 0 cannot turn `left` negative and is passed over.
  for (size_t i = 0; i < weights.size(); ++i) {
    left -= weights[i];
    if (left < 0) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace Tools
