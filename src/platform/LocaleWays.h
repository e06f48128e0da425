#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

/// What a language writes its own way about days and lengths of time, from the conventions that ICU holds for it.
/// Each takes a locale or a bare language code ("pl", "el", "pt_BR"); one that the library does not know is written as
/// in English.
namespace platform::LocaleWays {

/// The day on which the language's week begins: Monday in most of Europe, Sunday in English.
DayOfWeek FirstDayOfWeek(std::string_view locale);

/// The seven days' names, Sunday first, in the shortest form in which no two are alike: "P S Ç P C C" in Turkish
/// would leave three pairs, so it is "Pa Pt Sa Ça Pe Cu Ct".
std::array<std::string, 7> WeekdayNames(std::string_view locale);

/// The units of a countdown, largest first.
enum class TimeUnit { Day, Hour, Minute, Second };
struct TimePart {
  TimeUnit unit;
  int count;
};
/// A length of time in the language's narrow unit abbreviations: "5d 3h" in English, "5 d. i 3 h" in Polish,
/// "5 η 3 ώ" in Greek. Empty parts give "0s" in the language.
std::string Duration(std::span<const TimePart> parts, std::string_view locale);

}  // namespace platform::LocaleWays
