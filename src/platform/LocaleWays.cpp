#include "platform/LocaleWays.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace platform::LocaleWays {
namespace {

/// The locale as ICU names it; a language it has no data for falls back to the root, which writes as English does.
icu::Locale LocaleOf(std::string_view locale) {
  if (locale.empty()) return icu::Locale::getEnglish();
  icu::Locale named(std::string(locale).c_str());
  return named.isBogus() ? icu::Locale::getEnglish() : named;
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string utf8;
  return text.toUTF8String(utf8);
}

icu::MeasureUnit* NewUnit(TimeUnit unit, UErrorCode& status) {
  switch (unit) {
    case TimeUnit::Day:
      return icu::MeasureUnit::createDay(status);
    case TimeUnit::Hour:
      return icu::MeasureUnit::createHour(status);
    case TimeUnit::Minute:
      return icu::MeasureUnit::createMinute(status);
    case TimeUnit::Second:
      break;
  }
  return icu::MeasureUnit::createSecond(status);
}

constexpr std::string_view kEnglishLetters = "dhms";

/// Should the library fail, the text is still readable.
std::string PlainDuration(std::span<const TimePart> parts) {
  std::string text;
  for (const TimePart& part : parts) {
    if (!text.empty()) text += ' ';
    text += std::to_string(part.count) + kEnglishLetters[static_cast<size_t>(part.unit)];
  }
  return text;
}

/// Countdowns are written every frame: a formatter, slow to make, is made once for each locale and width.
const icu::MeasureFormat* FormatterOf(std::string_view locale, UMeasureFormatWidth width) {
  thread_local std::map<std::pair<std::string, int>, std::unique_ptr<icu::MeasureFormat>> made;
  auto& format = made[{std::string(locale), static_cast<int>(width)}];
  if (!format) {
    UErrorCode status = U_ZERO_ERROR;
    format = std::make_unique<icu::MeasureFormat>(LocaleOf(locale), width, status);
    if (U_FAILURE(status)) format.reset();
  }
  return format.get();
}

std::string Formatted(std::span<const TimePart> parts, std::string_view locale, UMeasureFormatWidth width) {
  const icu::MeasureFormat* format = FormatterOf(locale, width);
  if (!format) return PlainDuration(parts);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<icu::Measure> measures;
  measures.reserve(parts.size());
  for (const TimePart& part : parts) {
    icu::MeasureUnit* unit = NewUnit(part.unit, status);
    if (U_FAILURE(status)) return PlainDuration(parts);
    measures.emplace_back(icu::Formattable(part.count), unit, status);
  }
  icu::UnicodeString text;
  icu::FieldPosition position;
  format->formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
  return U_FAILURE(status) ? PlainDuration(parts) : Utf8(text);
}

/// A digit followed by a lone x, Latin or Cyrillic, or a times sign.
bool LooksLikeTimes(std::string_view text) {
  for (const std::string_view times : {"x", "\u0445", "\u00d7"}) {
    for (size_t at = text.find(times); at != text.npos; at = text.find(times, at + 1)) {
      const size_t after = at + times.size();
      const bool afterDigit = at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9';
      const bool alone = after == text.size() || text[after] == ' ' || text[after] == ',';
      if (afterDigit && alone) return true;
    }
  }
  return false;
}

}  // namespace

DayOfWeek FirstDayOfWeek(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(LocaleOf(locale), status));
  if (U_FAILURE(status) || !calendar) return DayOfWeek::Sunday;
  const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
  if (U_FAILURE(status)) return DayOfWeek::Sunday;
  // ICU counts Sunday as 1.
  return static_cast<DayOfWeek>(static_cast<int>(first) - UCAL_SUNDAY);
}

std::array<std::string, 7> WeekdayNames(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(LocaleOf(locale), status);
  std::array<std::string, 7> names{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  if (U_FAILURE(status)) return names;
  for (const auto width :
       {icu::DateFormatSymbols::NARROW, icu::DateFormatSymbols::SHORT, icu::DateFormatSymbols::ABBREVIATED}) {
    int32_t count = 0;
    // Index 0 is empty; Sunday is 1.
    const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    if (!days || count < 8) continue;
    std::array<std::string, 7> candidate;
    for (size_t day = 0; day < candidate.size(); ++day) candidate[day] = Utf8(days[day + 1]);
    if (std::set(candidate.begin(), candidate.end()).size() == candidate.size()) return candidate;
    names = candidate;
  }
  return names;
}

std::string Duration(std::span<const TimePart> parts, std::string_view locale) {
  const TimePart none{TimeUnit::Second, 0};
  if (parts.empty()) parts = {&none, 1};
  // The narrow form is the one that fits a tag, unless it writes a count as a game writes a multiplier: Ukrainian's
  // minutes "30х" would read as thirty times.
  std::string narrow = Formatted(parts, locale, UMEASFMT_WIDTH_NARROW);
  return LooksLikeTimes(narrow) ? Formatted(parts, locale, UMEASFMT_WIDTH_SHORT) : narrow;
}

}  // namespace platform::LocaleWays
