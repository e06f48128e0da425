#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DateTime;
}

/// Texts and numbers as text. Every string is UTF-8, and nothing depends on the device's locale unless it says so.
namespace platform::Text {

// Values as text

/// "True" or "False".
std::string ToString(std::same_as<bool> auto value) { return value ? "True" : "False"; }
/// The shortest text that reads back as the same number: "0.1", "3", "1E-05", "1E+15", "NaN", "Infinity".
std::string ToString(float value);
std::string ToString(double value);
inline std::string ToString(char value) { return std::string(1, value); }
inline std::string ToString(std::string_view value) { return std::string(value); }
template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToString(T value) { return std::to_string(value); }

/// With exactly that many decimals, halves rounded away from zero.
std::string Fixed(double value, int decimals);
/// "1,234,567".
std::string Grouped(int64_t value);
/// An amount of money as a locale writes it: "$1.99". An empty ISO code means the locale's own currency. A locale whose
/// language has no formats here writes as in the US.
std::string Currency(double amount, std::string_view isoCode = "USD", std::string_view locale = "en_US");
/// A day with the month's short name, as the locale writes it: "Jan 4, 2027" in en_US.
std::string Date(const DateTime& day, std::string_view locale);

/// Fills "{0}", "{1}"... in a pattern known only at run time, such as a translation. "{{" and "}}" are braces;
/// "{0:D2}" and "{0:00}" pad with zeros, "{0:F1}" fixes the decimals, "{0:N0}" groups and "{0:C}" writes dollars.
/// A placeholder without an argument stays as it is.
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);
template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
  return FormatList(pattern, std::vector<std::string>{ToString(arguments)...});
}

// Text as values: white space around it and a sign are allowed; anything else, or an overflow, gives nothing.

std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// Cutting and joining

enum class Empty { Keep, Skip };
/// With Empty::Keep, an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);

/// Joins texts or numbers.
template <class Range>
std::string Join(const Range& values, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& value : values) {
    joined.append(before).append(ToString(value));
    before = separator;
  }
  return joined;
}

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
/// Empty or only white space.
bool IsBlank(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Unicode. Malformed input reads as U+FFFD.

bool IsValidUtf8(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(char32_t character);
/// Each code point as a text of its own: the letters of a word.
std::vector<std::string> Characters(std::string_view text);
/// The length in UTF-16 units, in which word lengths and length limits are counted.
int Utf16Length(std::string_view text);
/// A range in UTF-16 units, cut to the text; half a surrogate pair is left out.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

/// Letter by letter, so the length never changes ("ß" stays).
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Rounding

/// 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value, int decimals = 0);
/// 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double value, int decimals = 0);
/// Half to even, limited to the range of int; NaN gives 0.
int RoundToInt(double value);

}  // namespace platform::Text
