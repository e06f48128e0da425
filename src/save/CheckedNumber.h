#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/JsonFwd.h"

/// The one reader of the stored numbers of the timed features. A saved file may hold anything: a value out of its
/// range, or not a whole number, is logged once a process for its key and reads as absent, never wrapped or used.
/// ADataPersistance::GetNumber reads a module's values through it.
namespace CheckedNumber {

/// `json` as a whole number in [low, high]; nothing for null, and nothing (logged) for anything else.
std::optional<int64_t> FromJson(const platform::Json& json, std::string_view key, int64_t low, int64_t high);
/// A decimal text as a whole number in [low, high]; nothing for an empty text, and nothing (logged) for anything else.
std::optional<int64_t> FromText(std::string_view text, std::string_view key, int64_t low, int64_t high);
/// A number of the stored settings that WriteLong wrote.
std::optional<int64_t> ReadLong(std::string_view key, int64_t low, int64_t high);
void WriteLong(std::string_view key, int64_t value);
/// Logs, once a process for each key, that its stored value is left out.
void LogOutOfRange(std::string_view key, std::string_view value);

/// a + b, held at the ends of T's range instead of overflowing.
template <class T>
T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}

}  // namespace CheckedNumber
