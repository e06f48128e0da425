/*
 * Converts between numbers, dates, UTF encodings and text. Number parsing and plain number output
 * avoid the device's locale, while currency and dates go through ICU with a locale given by the
 * caller. Placeholders in a pattern are filled by parsing an argument back into a number and
 * passing it to the same formatting functions that callers use. Work on characters decodes UTF-8
 * to code points first, with malformed bytes turned into a replacement character, and encodes the
 * result again.
 */
#include "platform/Text.h"

#include <fmt/format.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/DateTime.h"

namespace platform::Text {
namespace {

bool HasNumberFormats(const icu::Locale& locale) {
  int32_t count = 0;
  const icu::Locale* known = icu::NumberFormat::getAvailableLocales(count);
  return std::any_of(known, known + count, [&](const icu::Locale& each) {
    // Only the language counts, so a region without formats of its own still passes.
    return std::string_view(each.getLanguage()) == locale.getLanguage();
  });
}

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr int kMostDecimals = 15;

/// Plain digits while the decimal exponent is from -4 up to below `plainDigits`, else with an exponent.
template <class Real>
std::string Shortest(Real value, int plainDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Catches negative zero too, which would otherwise be written "-0".
  if (value == 0) return "0";
  // Ample, because the fixed form is written only for small exponents; 1e300 in that form would
  // need 301 digits.
  char buffer[64];
  const auto write = [&](std::chars_format form) {
    return std::string(buffer, std::to_chars(buffer, std::end(buffer), value, form).ptr);
  };
  const std::string scientific = write(std::chars_format::scientific);
  // The exponent is read from the text after the "e": "1.5e+20" gives "+20", and `ParseInt`
  // accepts the plus.
  const int exponent = *ParseInt(scientific.substr(scientific.find('e') + 1));
  // With 15 plain digits, 123456 has exponent 5 and stays "123456", 1e15 becomes "1E+15", and
  // 0.00001 becomes "1E-05".
  return exponent >= -4 && exponent < plainDigits ? write(std::chars_format::fixed) : Replace(scientific, "e", "E");
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  std::string digits = Trim(text);
  // `from_chars` refuses a leading plus, so it is dropped. "+-5" keeps its plus and fails, where
  // dropping it would give -5.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
  Number value{};
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // The whole text must be used up: " 12 " parses, while "12px", an empty text and a number too
  // large for the type give nothing.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

/// Puts commas into the whole part of a number's text.
std::string WithCommas(std::string number) {
  // Works from right to left, so that an insertion does not shift the places still to come. In
  // "-1234567.5" the point is at 8, commas go in at 5 and 2, and the result is "-1,234,567.5". The
  // sign keeps "-123" from becoming "-,123".
  const int first = number.starts_with('-') ? 1 : 0;
  for (int at = static_cast<int>(std::min(number.size(), number.find('.'))) - 3; at > first; at -= 3) {
    number.insert(at, ",");
  }
  return number;
}

// Zeros go in behind the sign, and only digits before the point count: "-5" at three digits is
// "-005", and "3.5" at two is "03.5".
std::string ZeroPadded(std::string number, size_t digits) {
  const size_t first = number.starts_with('-') ? 1 : 0;
  const size_t whole = std::min(number.size(), number.find('.')) - first;
  if (whole < digits) number.insert(first, digits - whole, '0');
  return number;
}

/// Rewrites a numeric argument as the part of a placeholder after the colon asks.
std::string ApplyStyle(const std::string& argument, std::string_view style) {
  const auto number = ParseDouble(argument);
  // Must come before the style is taken apart, since cutting the first character off an empty one
  // would throw. Arguments that are not numbers pass unchanged.
  if (style.empty() || !number) return argument;
  // "F" alone means 2 decimals, "N0" none, and "F20" is held to 15.
  const int precision = std::clamp(ParseInt(style.substr(1)).value_or(2), 0, kMostDecimals);
  switch (u_toupper(style[0])) {
    case 'C':
      return Currency(*number);
    case 'D':
      // Pads the argument's own text, so no digits are rounded away: "7" with "D3" gives "007".
      return style.size() == 1 ? argument : ZeroPadded(argument, precision);
    case 'F':
      return Fixed(*number, precision);
    case 'N':
      return WithCommas(Fixed(*number, precision));
    case '0': {
      // The zeros themselves are the measure: "00.0" asks for one decimal and two whole digits, so
      // 3.14159 becomes "3.1" and then "03.1".
      const auto halves = Split(style, '.');
      return ZeroPadded(Fixed(*number, halves.size() > 1 ? static_cast<int>(halves[1].size()) : 0), halves[0].size());
    }
    default:
      return argument;
  }
}

/// The text for what stands between a pair of braces; nothing when it names no argument.
std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const std::string> arguments) {
  const size_t colon = inside.find(':');
  const auto index = ParseInt(inside.substr(0, colon));
  if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
  // "0:N2" takes argument 0 with style "N2"; without a colon the style is empty and the argument
  // goes in as it is.
  return ApplyStyle(arguments[*index], colon == inside.npos ? "" : inside.substr(colon + 1));
}

/// Negative for a malformed sequence.
UChar32 NextCodePoint(std::string_view text, size_t& at) {
  UChar32 character = 0;
  // Moves `at` past what it read even when that is malformed, which is what makes the callers'
  // loops end.
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, text.size(), character);
  return character;
}

// Each code point maps to exactly one, so a letter whose capital form needs two, such as "ß",
// stays as it is.
std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
  std::string mapped;
  mapped.reserve(text.size());
  for (const char32_t character : ToUtf32(text)) {
    mapped += ToUtf8(static_cast<char32_t>(map(static_cast<UChar32>(character))));
  }
  return mapped;
}

}  // namespace

std::string ToString(float value) { return Shortest(value, 7); }

std::string ToString(double value) { return Shortest(value, 15); }

// Rounded before formatting, because the formatter alone would take an exact half to the even
// digit: 0.125 at two decimals gives "0.13" here, not "0.12".
std::string Fixed(double value, int decimals) {
  // Adding zero turns a negative zero into a plain one.
  return fmt::format("{:.{}f}", RoundHalfAway(value, decimals) + 0.0, decimals);
}

std::string Grouped(int64_t value) { return WithCommas(std::to_string(value)); }

std::string Currency(double amount, std::string_view isoCode, std::string_view locale) {
  // Left to itself, the library would write a language that it has no formats for as the device does. A device may
  // name its language by an old code, as Android names Indonesian "in": the formats are listed under today's ("id").
  icu::Locale writer = icu::Locale::createCanonical(std::string(locale).c_str());
  if (!HasNumberFormats(writer)) writer = icu::Locale::getUS();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(writer, status));
  // An empty code keeps the currency of the locale's own country. The status is tested first, as
  // there may be no format to use after a failure.
  if (U_SUCCESS(status) && !isoCode.empty()) format->setCurrency(ToUtf16(isoCode).c_str(), status);
  if (U_FAILURE(status)) return Fixed(amount, 2);
  icu::UnicodeString formatted;
  std::string text;
  return format->format(amount, formatted).toUTF8String(text);
}

std::string Date(const DateTime& day, std::string_view locale) {
  const icu::Locale writer(std::string(locale).c_str());
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(writer, status));
  // ICU orders year, short month and day as the locale does. Its calls do nothing once the status
  // is a failure, so the single test below covers all these steps.
  const icu::UnicodeString pattern = U_SUCCESS(status) ? patterns->getBestPattern("yMMMd", status) : "";
  icu::SimpleDateFormat format(pattern, writer, status);
  if (U_FAILURE(status)) return day.Format("yyyy-MM-dd");
  // The day's clock reading counts from 1970 without a zone, so it is written as a clock at GMT would.
  format.adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  icu::UnicodeString formatted;
  std::string text;
  return format.format(static_cast<UDate>(day.UnixMs()), formatted).toUTF8String(text);
}

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments) {
  std::string text;
  while (!pattern.empty()) {
    const size_t close = pattern[0] == '{' ? pattern.find('}') : pattern.npos;
    // A doubled brace stands for one. With "a" as the argument, "{{{0}}}" gives "{", then "a",
    // then "}".
    const bool escaped = pattern.starts_with("{{") || pattern.starts_with("}}");
    const auto filled =
        !escaped && close != pattern.npos ? FillPlaceholder(pattern.substr(1, close - 1), arguments) : std::nullopt;
    if (filled) {
      text += *filled;
      pattern.remove_prefix(close + 1);
    } else {
      // A brace that names no argument is copied as plain text, as in "{9}" with one argument.
      // Copying single bytes cannot mistake part of a longer character for a brace, since UTF-8
      // uses no ASCII bytes there.
      text += pattern[0];
      pattern.remove_prefix(escaped ? 2 : 1);
    }
  }
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  // Other words and numbers, "1" among them, give nothing rather than false.
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

std::vector<std::string> Split(std::string_view text, char separator, Empty empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator is found nowhere, so the text stays in one piece; searching for it would
    // match at 0 forever.
    const size_t end = separator.empty() ? text.npos : text.find(separator);
    const auto piece = text.substr(0, end);
    // "a,,b" gives three pieces when empty ones are kept and two when not. An empty text gives one
    // empty piece or none.
    if (!piece.empty() || empty == Empty::Keep) pieces.emplace_back(piece);
    if (end == text.npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::string Trim(std::string_view text, std::string_view characters) {
  // If every character is to go, the search gives `npos`, and adding 1 wraps to 0, which leaves an
  // empty text.
  return TrimStart(text.substr(0, text.find_last_not_of(characters) + 1), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  return std::string(text.substr(std::min(text.size(), text.find_first_not_of(characters))));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) {
  // An empty text is blank. Malformed bytes are not, because the replacement character is no white
  // space.
  return std::ranges::all_of(ToUtf32(text), [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); });
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // What is put in is not searched again, so `to` may contain `from`. An empty `from` changes
  // nothing.
  return Join(Split(text, from), to);
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (NextCodePoint(text, at) < 0) return false;
  }
  return true;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const UChar32 character = NextCodePoint(text, at);
    characters += character < 0 ? kReplacementCharacter : static_cast<char32_t>(character);
  }
  return characters;
}

std::u16string ToUtf16(std::string_view text) {
  const auto units = icu::UnicodeString::fromUTF8(text);
  return std::u16string(units.getBuffer(), units.length());
}

std::string ToUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t character : text) bytes += ToUtf8(character);
  return bytes;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(bytes);
}

std::string ToUtf8(char32_t character) {
  // Must come before the encoding, as the macro below does not check its input. Surrogates are no
  // characters of their own and have no valid UTF-8 form.
  if (character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character)) character = kReplacementCharacter;
  char bytes[U8_MAX_LENGTH];
  size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, character);
  return std::string(bytes, length);
}

// Splits by code point, so a letter followed by a combining accent gives two entries.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (const char32_t character : ToUtf32(text)) characters.push_back(ToUtf8(character));
  return characters;
}

int Utf16Length(std::string_view text) {
  int length = 0;
  // A code point above U+FFFF takes two units, so "a😀" has length 3.
  for (const char32_t character : ToUtf32(text)) length += U16_LENGTH(character);
  return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
  // Widened first, so that a large start plus a large length cannot overflow.
  const int64_t end = int64_t{start} + length;
  std::string part;
  int64_t at = 0;
  for (const char32_t character : ToUtf32(text)) {
    const int64_t next = at + U16_LENGTH(character);
    // A character is kept only if all its units lie inside the range: units 0 to 2 of "a😀b" give
    // just "a", since the emoji takes units 1 and 2 and would end at 3.
    if (at >= start && next <= end) part += ToUtf8(character);
    at = next;
  }
  return part;
}

std::string ToUpper(std::string_view text) { return MapCharacters(text, u_toupper); }

std::string ToLower(std::string_view text) { return MapCharacters(text, u_tolower); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToUpper(a) == ToUpper(b); }

double RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Relies on the default rounding mode, in which 2.5 goes to 2 and 3.5 to 4.
  return std::nearbyint(value * scale) / scale;
}

double RoundHalfAway(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // A half moves away from zero whatever the mode: 2.5 goes to 3 and -2.5 to -3.
  return std::round(value * scale) / scale;
}

int RoundToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // Tested first, because clamping lets NaN through and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Clamped while still a double, since converting a value outside the range is undefined too:
  // 1e12 gives 2147483647.
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

}  // namespace platform::Text
